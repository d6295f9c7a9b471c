// Random creation, cloning, re-parenting, activation, destruction and reloads, frame after frame: the
// sanitizer build turns any dangling object, routine or tween into a failure.
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/tween/tween_runner.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::World;

engine::Event<int>* beat = nullptr;  // the test's own callback list, like a class-wide one

struct Spinner : engine::Component {
    Ref<SceneObject> partner;  // may point inside or outside its own tree
    int heard = 0;

    // The number is ignored. Destroying the partner here happens while Raise is still calling
    // subscribers, so the partner's own OnDisable may unsubscribe in the middle of that walk.
    void Hear(int) {
        ++heard;
        if (partner && random().Range(0, 50) == 0) world().Destroy(*partner);
    }

    // Loops without end, so it stops only when something outside ends it. A wait can be close to 0
    // and a tween can last up to 0.3 seconds, so a new rotation may start while the previous one
    // on the same transform still runs.
    engine::Routine Spin() {
        for (;;) {
            co_await engine::WaitSeconds{random().Range(0.0f, 0.2f)};
            world().service<engine::TweenRunner>().LocalRotate(transform(), random().Rotation(), random().Range(0.0f, 0.3f)).OnComplete(*this, [this] {
                if (random().Range(0, 10) == 0) sceneObject().SetActive(false);
            });
            co_await engine::NextPhysicsStep{};
        }
    }

protected:
    void OnEnable() override {
        if (beat) beat->Subscribe(this, &Spinner::Hear);
        StartRoutine(Spin());
    }
    void OnDisable() override {
        if (beat) beat->Unsubscribe(this, &Spinner::Hear);
    }
    void Update() override {
        if (beat && random().Range(0, 20) == 0) beat->Raise(heard);
    }
};

TEST(WorldSoak, RandomLifetimesNeverDangle) {
    World world(7);
    engine::Event<int> list;
    beat = &list;
    std::vector<Ref<SceneObject>> known;
    world.RegisterScene("Soak", [&](World& w) {
        for (int i = 0; i < 5; ++i) known.emplace_back(w.CreateObject("Scene" + std::to_string(i)));
    });
    world.LoadSceneNow("Soak");
    engine::Random& dice = world.random();
    // Drops refs that have gone null before drawing, so a result that is not null was live at that
    // moment. Callers must still handle null, which comes back once nothing is left.
    const auto pick = [&]() -> SceneObject* {
        std::erase_if(known, [](const Ref<SceneObject>& r) { return !r; });
        return known.empty() ? nullptr : known[static_cast<std::size_t>(dice.Range(0, static_cast<int>(known.size())))].get();
    };

    // Clone hands back the root alone, so the copied children are found by walking down from it
    // with a stack. Missing one would break the final count: a clone with two children must add
    // three refs.
    const auto keepTree = [&](SceneObject& root) {
        std::vector<engine::Transform*> stack{&root.transform()};
        while (!stack.empty()) {
            engine::Transform* t = stack.back();
            stack.pop_back();
            known.emplace_back(t->sceneObject());
            for (int i = 0; i < t->childCount(); ++i) stack.push_back(&t->GetChild(i));
        }
    };

    for (int frame = 0; frame < 20000; ++frame) {
        for (int op = 0; op < 3; ++op) {
            SceneObject* some = pick();
            // The upper bound is left out, so this draws 0 to 11: four of the twelve values
            // create, 9 clones, 2 to 7 have one operation each, and 8 alone reaches the default.
            switch (dice.Range(0, 12)) {
                case 0:
                case 1:
                case 10:
                case 11: {
                    SceneObject& made = world.CreateObject("Made", some && dice.Range(0, 2) ? &some->transform() : nullptr);
                    made.AddComponent<Spinner>().partner = Ref<SceneObject>(pick());
                    known.emplace_back(made);
                    break;
                }
                case 9:
                    if (some) {
                        SceneObject* into = dice.Range(0, 2) ? pick() : nullptr;
                        keepTree(world.Clone(*some, into ? &into->transform() : nullptr));
                    }
                    break;
                case 2:
                    // With 30 entries or fewer this case does nothing, which lets the crowd
                    // recover; the delayed destroy below has no such floor.
                    if (some && known.size() > 30) world.Destroy(*some);
                    break;
                case 3:
                    if (some) world.Destroy(*some, dice.Range(0.0f, 0.5f));
                    break;
                case 4:
                    if (some) some->SetActive(!some->activeSelf());
                    break;
                case 5:
                    // The second pick may return the same object or one of its descendants, so
                    // SetParent also gets requests that would make a loop.
                    if (SceneObject* other = pick(); some && other) some->transform().SetParent(&other->transform(), dice.Range(0, 2) == 0);
                    break;
                case 6:
                    if (some && dice.Range(0, 3) == 0) {
                        if (auto* spinner = some->GetComponent<Spinner>()) world.Destroy(*spinner);
                    }
                    break;
                case 7:
                    if (some && dice.Range(0, 40) == 0) world.DontDestroyOnLoad(*some);
                    break;
                default:
                    if (dice.Range(0, 400) == 0) world.LoadScene("Soak");
                    break;
            }
        }
        world.Frame(1 / 60.f);
        for (const Ref<SceneObject>& ref : known) {
            if (ref) {
                ASSERT_TRUE(ref->IsAlive());
            }
        }
    }
    std::erase_if(known, [](const Ref<SceneObject>& r) { return !r; });
    EXPECT_GT(known.size(), 10u) << "the soak keeps a crowd alive";
    EXPECT_EQ(world.objectCount(), known.size()) << "every live object is one the test made, and nothing dead is kept";
    // The list was declared after the world and so is destroyed first. Clearing the pointer keeps
    // any OnDisable run during the world's teardown from unsubscribing from an event that no
    // longer exists.
    beat = nullptr;
}

}  // namespace
