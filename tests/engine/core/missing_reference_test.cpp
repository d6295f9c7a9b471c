/*
 * Drives a component that lacks a reference and checks what its fault reporter writes to the
 * trace. The probe component asks the reporter before it works, so a missing target costs it the
 * work but not a crash. The fixture captures the error texts, which arrive even while the log is
 * quiet.
 */
#include "engine/core/missing_reference.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A component with one configured reference that it needs, and a second kind of fault.
class Needy : public engine::Component {
public:
    engine::Ref<engine::Transform> Target;
    int uses = 0;

    void Use() {
        // Check reports the fault and returns false while Target is empty, so uses counts the
        // calls that found one.
        if (missing.Check(*this, Target, "Needy has no Target")) ++uses;
    }
    void Other() { missing.Report(*this, "Needy has no Other"); }

private:
    engine::MissingReference missing;
};

struct MissingReferenceTest : coaster_test::WorldTest {
    coaster_test::TraceCapture trace;
    engine::Log::Quiet quiet;
};

TEST_F(MissingReferenceTest, EachKindIsLoggedOnceWithTheObjectsNameAndTheWorkIsSkipped) {
    Needy& needy = world.CreateObject("Crate").AddComponent<Needy>();
    for (int i = 0; i < 3; ++i) {
        needy.Use();
        needy.Other();
    }
    EXPECT_EQ(needy.uses, 0);
    EXPECT_EQ(trace.ErrorTexts(), (std::vector<std::string>{"Crate: Needy has no Target", "Crate: Needy has no Other"}));

    needy.Target = engine::Ref<engine::Transform>(world.CreateObject("Marker").transform());
    needy.Use();
    EXPECT_EQ(needy.uses, 1);
    EXPECT_EQ(trace.ErrorTexts().size(), 2u) << "a present reference says nothing";
}

TEST_F(MissingReferenceTest, AClonesFaultsAreItsOwn) {
    Needy& original = world.CreateObject("Crate").AddComponent<Needy>();
    // Reported before the cloning, so the copy's own line shows that it does not inherit what the
    // original has already reported.
    original.Use();
    Needy& copy = world.Clone(original);
    copy.Use();
    copy.Use();
    const std::vector<std::string> errors = trace.ErrorTexts();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1], copy.sceneObject().name() + ": Needy has no Target");
}

}  // namespace
