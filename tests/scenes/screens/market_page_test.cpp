// The market page in the built "GameScene": opened from the start page, its cards' prices and states, a
// purchase and the back button; and what was bought worn by the slingshot wagon and its cars.
#include "data/data_manager.h"
#include "data/upgrade_base.h"
#include "engine/core/scene_object.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/text.h"
#include "ride/wagon_anim_version.h"
#include "ride/wagon_part.h"
#include "scenes/game_scene.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/scenes/scene_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace {

class MarketPageTest : public coaster_test::SceneTest {
protected:
    // Registers the slingshot game under the scene name, as the wagon that wears the purchases
    // belongs to it.
    MarketPageTest() { scenes::RegisterGameScene(world, "sling"); }

    void Load() {
        ASSERT_TRUE(world.LoadSceneNow("GameScene"));
        Frame();
    }

    // Finds by path below the "Screens" canvas, hidden pages included, so it can ask whether a
    // closed page is closed. A wrong path throws, which fails the test with the path named instead
    // of crashing on a null.
    engine::SceneObject& Object(std::string_view path) const {
        const engine::SceneObject* canvas = world.Find("Screens");
        const engine::Transform* found = canvas ? canvas->transform().Find(path) : nullptr;
        if (!found) throw std::runtime_error("no " + std::string(path));
        return found->sceneObject();
    }
    engine::Text& Label(std::string_view path) const { return *Object(path).GetComponent<engine::Text>(); }
    // "PriceText" or "StateText" of the card (on the open page), when it shows; "" otherwise.
    std::string CardSays(std::string_view card, std::string_view part) const {
        // A missing card, a missing label and a hidden label all give "", so an empty answer alone
        // does not prove that the card exists.
        const engine::SceneObject* found = world.Find(card);
        const engine::Transform* label = found ? found->transform().Find(part) : nullptr;
        if (!label || !label->sceneObject().activeInHierarchy()) return "";
        return label->sceneObject().GetComponent<engine::Text>()->text;
    }

    // Returns a copy, so a colour taken from one scene can be compared after the next has replaced
    // it.
    static glm::vec4 BodyColour(const engine::Transform& car) {
        return car.Find("Body")->sceneObject().GetComponent<engine::ShapeRenderer>()->color;
    }
};

TEST_F(MarketPageTest, TheMarketOpensFromTheStartPageSellsWhatTheCoinsPayForAndClosesAgain) {
    // Declared before the load so that errors raised while the scene is being built are caught
    // too.
    const coaster_test::TraceCapture trace;
    Load();
    EXPECT_EQ(trace.ErrorTexts(), std::vector<std::string>{}) << "every shipped market item reads";
    EXPECT_FALSE(Object("SafeArea/MarketMenu").activeSelf());
    Click("MarketButton");
    ASSERT_TRUE(Object("SafeArea/MarketMenu").activeInHierarchy());
    EXPECT_EQ(Label("SafeArea/MarketMenu/MarketCurrency/CurrencyText").text, "10");
    EXPECT_EQ(CardSays("MarketItem_ClassicWagon", "StateText"), "IN USE") << "the default skin is owned and worn";
    EXPECT_EQ(CardSays("MarketItem_ClassicWagon", "PriceText"), "");
    EXPECT_EQ(CardSays("MarketItem_OceanWagon", "PriceText"), "60");
    EXPECT_EQ(CardSays("MarketItem_OceanWagon", "StateText"), "");

    Click("MarketItem_OceanWagon");
    EXPECT_EQ(Label("SafeArea/MarketMenu/MarketStatus").text, "Not enough coins for Ocean Wagon");
    // The price of 60 is more than the 10 coins held, so the refused click must take nothing.
    EXPECT_EQ(DataManager::Currency(), 10);

    DataManager::SetCurrency(100);  // the page follows the coins while it is open
    // Read with no frame in between, so the label has to change within the SetCurrency call
    // itself.
    EXPECT_EQ(Label("SafeArea/MarketMenu/MarketCurrency/CurrencyText").text, "100");
    Click("MarketItem_OceanWagon");
    EXPECT_EQ(Label("SafeArea/MarketMenu/MarketStatus").text, "Ocean Wagon bought!");
    // 100 coins less the price of 60. The purchase also puts the skin on, so the classic one drops
    // from in use to merely owned.
    EXPECT_EQ(DataManager::Currency(), 40);
    EXPECT_EQ(Label("SafeArea/MarketMenu/MarketCurrency/CurrencyText").text, "40");
    EXPECT_EQ(CardSays("MarketItem_OceanWagon", "StateText"), "IN USE");
    EXPECT_EQ(CardSays("MarketItem_ClassicWagon", "StateText"), "OWNED");

    Click("MarketBackButton");
    EXPECT_FALSE(Object("SafeArea/MarketMenu").activeSelf());
    EXPECT_TRUE(Object("SafeArea/UIGameStart").activeSelf());
}

TEST_F(MarketPageTest, TheWagonAndItsCarsWearTheSkinAndTheTrailLightsWhenTheLevelStarts) {
    Load();
    const engine::Transform* wagon = &world.FindObjectOfType<WagonAnimVersion>()->transform();
    const glm::vec4 classic = BodyColour(*wagon);
    EXPECT_EQ(wagon->Find("MarketTrail"), nullptr) << "no trail before one is bought";

    // Enough for the skin and the trail together; both must be bought before the second load.
    DataManager::SetCurrency(300);
    Click("MarketButton");
    Click("MarketItem_OceanWagon");
    Click("MarketItem_FireTrail");
    Click("MarketBackButton");
    UpgradeBase cars;
    cars.UpgradeType = UpgradeTypes::WagonCount;
    // One level of this upgrade gives the wagon one car, the single part counted below.
    cars.SetLevel(1);
    Load();  // the next level

    auto* const rider = world.FindObjectOfType<WagonAnimVersion>();
    // Taken again from the new scene, since the old pointer belonged to the wagon of the one
    // before.
    wagon = &rider->transform();
    // Colour bytes scaled to 0..1 and compared for exact equality, so the skin's colour must come
    // out as these very floats.
    const glm::vec4 ocean{47.0f / 255, 127.0f / 255, 216.0f / 255, 1};
    EXPECT_EQ(BodyColour(*wagon), ocean);
    EXPECT_NE(BodyColour(*wagon), classic);
    ASSERT_EQ(rider->parts().size(), 1u);
    EXPECT_EQ(BodyColour(rider->parts()[0]->transform()), ocean) << "the car cloned from the template matches";
    const engine::Transform* trail = wagon->Find("MarketTrail");
    ASSERT_NE(trail, nullptr);
    // The bought trail is already attached but stays dark until the start button is pressed.
    EXPECT_FALSE(trail->sceneObject().activeSelf());
    Click("StartButton");
    EXPECT_TRUE(trail->sceneObject().activeSelf());
}

}  // namespace
