/*
 * Checks an object pool that hands out clones of templates, addressed by index, and takes them
 * back for reuse. A request first searches the handed-back objects for one with the template's
 * name and clones the template if there is none; a random request draws from the pooled objects,
 * or from the templates when the pool is empty. The tests tell the two paths apart by the world's
 * object count, which rises by one for a clone and stays put for a reuse. Handing back deactivates
 * an object and handing out activates it again.
 */
#include "toolkit/pool_manager.h"

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace {

using VelkTools::PoolManager;

// Counts its hooks, so a test can tell a fresh clone from a reused object.
class Lifecycle : public engine::Component {
public:
    int awakes = 0;
    int enables = 0;

protected:
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};

// Indexes follow the order given to SetUnits: 0 is Coin, 1 is Gem, 2 is Crate. The holder is the
// parent of the coin template and not a unit of the pool.
class PoolManagerTest : public coaster_test::WorldTest {
protected:
    PoolManagerTest()
        : holder(world.CreateTemplate("Templates")),
          coin(world.CreateTemplate("Coin", &holder.transform())),
          gem(world.CreateTemplate("Gem")),
          crate(world.CreateTemplate("Crate")) {
        // The moved parent makes the coin's world position differ from its local one: (100, 0, 0)
        // plus (1, 2, 3) is (101, 2, 3).
        holder.transform().SetPosition({100, 0, 0});
        coin.transform().SetLocalPosition({1, 2, 3});
        coin.transform().SetLocalRotation(engine::Euler(0, 90, 0));
        coin.AddComponent<Lifecycle>();
        pool.SetUnits({&coin, &gem, &crate});
    }

    // A request that must be served from the pool: nothing new may be made.
    engine::SceneObject& Reused(int index) {
        const std::size_t before = world.objectCount();
        engine::SceneObject& object = pool.GetObjectFromPool(index);
        EXPECT_EQ(world.objectCount(), before) << "a pooled object was expected, a clone was made";
        return object;
    }

    // Members are initialised in the order of declaration, and coin is created under holder's
    // transform, so holder must stay declared before coin.
    engine::SceneObject& holder;
    engine::SceneObject& coin;
    engine::SceneObject& gem;
    engine::SceneObject& crate;
    PoolManager pool;
};

TEST_F(PoolManagerTest, AnEmptyPoolClonesTheTemplateAndThenReusesTheHandedBackObject) {
    const std::size_t before = world.objectCount();
    engine::SceneObject& first = pool.GetObjectFromPool(0);
    EXPECT_EQ(world.objectCount(), before + 1);
    EXPECT_NE(&first, &coin);
    EXPECT_EQ(first.name(), "Coin");
    EXPECT_TRUE(first.activeInHierarchy());
    EXPECT_FALSE(first.isTemplate());
    // The clone has no parent, yet it must stand where the template stands in the world, so the
    // template's world pose is what counts.
    EXPECT_EQ(first.transform().parent(), nullptr);
    const glm::vec3 position = first.transform().position();
    EXPECT_NEAR(position.x, 101, 1e-5f);
    EXPECT_NEAR(position.y, 2, 1e-5f);
    EXPECT_NEAR(position.z, 3, 1e-5f);
    // A quaternion and its negative describe the same rotation, hence the absolute value of the
    // dot product.
    EXPECT_NEAR(std::abs(glm::dot(first.transform().rotation(), coin.transform().rotation())), 1, 1e-5f);
    EXPECT_EQ(first.GetComponent<Lifecycle>()->awakes, 1);

    pool.AddObjectToPool(first);
    EXPECT_FALSE(first.activeSelf());
    engine::SceneObject& again = Reused(0);
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.activeInHierarchy());
    // Reuse enables the object again without a second Awake, so whatever Awake set up carries over
    // from the previous use.
    EXPECT_EQ(again.GetComponent<Lifecycle>()->awakes, 1);
    EXPECT_EQ(again.GetComponent<Lifecycle>()->enables, 2);
}

TEST_F(PoolManagerTest, PooledObjectsMatchTemplatesByExactName) {
    engine::SceneObject& otherCoin = world.CreateTemplate("Coin");
    engine::SceneObject& lowerCoin = world.CreateTemplate("coin");
    pool.SetUnits({&coin, &otherCoin, &lowerCoin, &gem});

    engine::SceneObject& made = pool.GetObjectFromPool(0);
    pool.AddObjectToPool(made);
    EXPECT_EQ(&Reused(1), &made) << "templates with equal names are interchangeable";

    pool.AddObjectToPool(made);
    const std::size_t before = world.objectCount();
    engine::SceneObject& lower = pool.GetObjectFromPool(2);
    EXPECT_EQ(world.objectCount(), before + 1) << "the comparison is case-sensitive";
    EXPECT_EQ(lower.name(), "coin");
    EXPECT_FALSE(made.activeSelf());
    // The pool holds a Coin but no Gem, so this request makes a clone.
    pool.GetObjectFromPool(3);
    EXPECT_FALSE(made.activeSelf()) << "another template's request leaves it pooled";
    EXPECT_EQ(&Reused(0), &made);
}

TEST_F(PoolManagerTest, RequestsTakeTheFirstMatchInHandBackOrder) {
    engine::SceneObject& a = pool.GetObjectFromPool(0);
    engine::SceneObject& b = pool.GetObjectFromPool(0);
    engine::SceneObject& g = pool.GetObjectFromPool(1);
    // The pool fills as g, b, a. A request for Coin skips g and takes b, although a was made
    // first.
    pool.AddObjectToPool(g);
    pool.AddObjectToPool(b);
    pool.AddObjectToPool(a);
    EXPECT_EQ(&Reused(0), &b);
    EXPECT_EQ(&Reused(0), &a);
    EXPECT_EQ(&Reused(1), &g);
}

TEST_F(PoolManagerTest, AnObjectHandedBackTwiceIsHandedOutTwice) {
    engine::SceneObject& made = pool.GetObjectFromPool(1);
    pool.AddObjectToPool(made);
    // Hand-backs are not checked for duplicates: two entries for one object send it out twice, the
    // second time while it is still in use. Callers must hand an object back once for each time
    // they receive it.
    pool.AddObjectToPool(made);
    EXPECT_EQ(&Reused(1), &made);
    EXPECT_EQ(&Reused(1), &made);
    const std::size_t before = world.objectCount();
    EXPECT_NE(&pool.GetObjectFromPool(1), &made);
    EXPECT_EQ(world.objectCount(), before + 1);
}

TEST_F(PoolManagerTest, RandomRequestsPreferPooledObjectsOfAnyTemplate) {
    engine::SceneObject* made[] = {&pool.GetObjectFromPool(0), &pool.GetObjectFromPool(1), &pool.GetObjectFromPool(2)};
    for (engine::SceneObject* object : made) pool.AddObjectToPool(*object);
    std::map<const engine::SceneObject*, int> chosen;
    // Handing the pick back at once keeps three objects in the pool for each draw. With 600 draws
    // the mean is 200 and the standard deviation about 11.5, so the margin of 60 is roughly five
    // deviations.
    for (int i = 0; i < 600; ++i) {
        const std::size_t before = world.objectCount();
        engine::SceneObject& picked = pool.GetRandomObjectFromPool();
        ASSERT_EQ(world.objectCount(), before);
        ASSERT_TRUE(picked.activeSelf());
        ++chosen[&picked];
        pool.AddObjectToPool(picked);
    }
    ASSERT_EQ(chosen.size(), 3u);
    for (const auto& [object, count] : chosen) EXPECT_NEAR(count, 200, 60) << object->name();
}

TEST_F(PoolManagerTest, ARandomRequestClonesARandomTemplateOnlyWhenThePoolIsEmpty) {
    engine::SceneObject& gemMade = pool.GetObjectFromPool(1);
    pool.AddObjectToPool(gemMade);
    EXPECT_EQ(&pool.GetRandomObjectFromPool(), &gemMade);
    EXPECT_NE(&pool.GetRandomObjectFromPool(), &gemMade) << "a handed-out object left the pool";

    std::map<std::string, int> names;
    // Nothing is handed back in this loop, so the pool is empty at each request and a template is
    // drawn: 300 draws over 3 names give a mean of 100.
    for (int i = 0; i < 300; ++i) {
        const std::size_t before = world.objectCount();
        engine::SceneObject& made = pool.GetRandomObjectFromPool();
        ASSERT_EQ(world.objectCount(), before + 1);
        ASSERT_TRUE(made.activeInHierarchy());
        ++names[made.name()];
    }
    EXPECT_EQ(names.size(), 3u);
    for (const auto& [name, count] : names) EXPECT_NEAR(count, 100, 40) << name;
}

TEST_F(PoolManagerTest, TheCountIsOfTemplatesAndSetUnitsKeepsItsOwnCopy) {
    pool.AddObjectToPool(pool.GetObjectFromPool(0));
    pool.AddObjectToPool(pool.GetObjectFromPool(0));
    // The second request above got the same object back, so one object is pooled; the 3 is the
    // number of templates.
    EXPECT_EQ(pool.GetObjectCount(), 3);

    PoolManager::Objects units{&gem};
    pool.SetUnits(units);
    units.emplace_back(&crate);
    EXPECT_EQ(pool.GetObjectCount(), 1);
    EXPECT_EQ(pool.GetObjectFromPool(0).name(), "Gem");
    EXPECT_THROW(pool.GetObjectFromPool(1), std::out_of_range);
}

TEST_F(PoolManagerTest, ClearPoolDestroysOnlyThePooledObjects) {
    engine::SceneObject& kept = pool.GetObjectFromPool(0);
    // The pool is empty here, so this is a second clone. It is held by a Ref because that reads as
    // null once the object is destroyed, where a plain reference would dangle.
    engine::Ref<engine::SceneObject> pooled(pool.GetObjectFromPool(0));
    pool.AddObjectToPool(*pooled);
    pool.ClearPool();
    EXPECT_FALSE(pooled);
    EXPECT_TRUE(kept.IsAlive());
    EXPECT_TRUE(coin.IsAlive());
    EXPECT_EQ(pool.GetObjectCount(), 3);
    Frame();  // the destroyed object's memory goes
    // Counted after the frame step, so the following request alone accounts for the difference.
    const std::size_t before = world.objectCount();
    pool.GetObjectFromPool(0);
    EXPECT_EQ(world.objectCount(), before + 1);
}

TEST_F(PoolManagerTest, ABadTemplateIndexIsAnIndexOutOfRangeError) {
    EXPECT_THROW(pool.GetObjectFromPool(-1), std::out_of_range);
    EXPECT_THROW(pool.GetObjectFromPool(3), std::out_of_range);
    // Without templates there is nothing to draw from, so the random request throws too, although
    // it takes no index.
    PoolManager empty;
    EXPECT_THROW(empty.GetRandomObjectFromPool(), std::out_of_range);
    EXPECT_THROW(empty.GetObjectFromPool(0), std::out_of_range);
}

TEST_F(PoolManagerTest, ObjectsDestroyedWhilePooledAreNeverHandedOut) {
    engine::SceneObject& made = pool.GetObjectFromPool(0);
    pool.AddObjectToPool(made);
    world.Destroy(made);
    Frame();  // and reclaimed: the pool must not touch it again
    const std::size_t before = world.objectCount();
    engine::SceneObject& fresh = pool.GetObjectFromPool(0);
    EXPECT_EQ(world.objectCount(), before + 1);
    EXPECT_TRUE(fresh.IsAlive());

    pool.AddObjectToPool(fresh);
    // No frame step follows this time: the object is destroyed but not yet reclaimed, and the pool
    // must pass over it in that state as well.
    world.Destroy(fresh);
    EXPECT_TRUE(pool.GetRandomObjectFromPool().IsAlive());
    pool.ClearPool();  // nothing left to destroy twice
}

}  // namespace
