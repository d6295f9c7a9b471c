// Upgrade buttons: what they show, when they can be pressed, and what a press buys.
#include "flow/upgrade_button.h"

#include "data/data_manager.h"
#include "data/upgrade_manager.h"
#include "engine/core/log.h"
#include "engine/ui/click_button.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Makes an asset whose price at level n is firstPrice times priceFactor to the power n: 100 with
// factor 2 gives 100, 200, 400. The value doubles per level from startValue, so 1500 is 6000 at
// level 2.
std::shared_ptr<UpgradeBase> Asset(UpgradeTypes type, int firstPrice, float priceFactor, int startValue = 0) {
    auto asset = std::make_shared<UpgradeBase>();
    asset->UpgradeType = type;
    asset->FirstLevelUpAmount = firstPrice;
    asset->CurrencyMultiplier = priceFactor;
    asset->StartValue = startValue;
    asset->Multiplier = 2;
    return asset;
}

// What one button shows: value, level, price, interactable, arrow.
struct Shown {
    // The texts exactly as displayed, so value is already in its compact form, such as "1.5K".
    std::string value, level, price;
    bool interactable, arrow;
    // Lets one EXPECT_EQ compare all five parts, so a check on the price also catches a stale
    // label or arrow.
    bool operator==(const Shown&) const = default;
};
// GoogleTest finds this by its name and argument type and uses it to print a failed comparison in
// readable form.
void PrintTo(const Shown& s, std::ostream* out) {
    *out << "{" << s.value << ", " << s.level << ", " << s.price << ", " << (s.interactable ? "on" : "off")
         << ", arrow " << (s.arrow ? "on" : "off") << "}";
}

// The three buttons of the start screen: Roller 100 (then 200, 400), WagonCount 60 (then 90), Speed 150 (then
// 300) whose value starts at 1500 and doubles.
class UpgradeButtonTest : public coaster_test::WorldTest {
protected:
    // Creates the registry with its three assets, then one button per asset in the same order. A
    // tap goes from the button to its UpgradeButton, which pays from DataManager's balance, raises
    // the asset's level and has the registry announce the purchase; that last step ends up in
    // "bought".
    UpgradeButtonTest() {
        auto& manager = world.CreateObject("UpgradeManager").AddComponent<UpgradeManager>();
        manager.Upgrades = {Asset(UpgradeTypes::Roller, 100, 2), Asset(UpgradeTypes::WagonCount, 60, 1.5f),
                            Asset(UpgradeTypes::Speed, 150, 2, 1500)};
        // Records each announced purchase by name, so tests can check the order and also that
        // nothing was announced.
        manager.OnUpgrade.Subscribe(manager, [this](UpgradeTypes type) { bought.push_back(UpgradeTypeName(type)); });
        engine::SceneObject& canvas = uitest::MakeCanvas(world);
        float y = 400;
        for (const auto& asset : manager.Upgrades) {
            const std::string name = "UpgradeButton_" + UpgradeTypeName(asset->UpgradeType);
            buttons.push_back(&MakeUpgradeButton(canvas, name, y, asset));
            // The buttons are 200 high and 250 apart, so they do not overlap.
            y += 250;
        }
    }

    // The button shares the asset with the registry's list instead of copying it, so both see the
    // same level.
    UpgradeButton& MakeUpgradeButton(engine::SceneObject& canvas, const std::string& name, float y,
                                     std::shared_ptr<UpgradeBase> asset) {
        engine::Button& button = uitest::MakeButton(world, name, canvas, {540, y}, {600, 200});
        auto& upgrade = button.sceneObject().AddComponent<UpgradeButton>();
        button.AddBinding(upgrade, "OnButtonTap");
        upgrade.Button = engine::Ref<engine::Button>(button);
        upgrade.ValueText = Label(button.sceneObject(), "Value");
        upgrade.LevelText = Label(button.sceneObject(), "Level");
        upgrade.CurrencyText = Label(button.sceneObject(), "Price");
        upgrade.Arrow = engine::Ref<engine::SceneObject>(world.CreateObject("Arrow", &button.transform()));
        upgrade.UpgradeBase = std::move(asset);
        return upgrade;
    }

    engine::Ref<engine::Text> Label(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& object = uitest::MakeWidget(world, name, parent, {0, 0}, {100, 40});
        auto& text = object.AddComponent<engine::Text>();
        // Keeps the label out of hit tests, so it cannot catch a press meant for the button
        // beneath it.
        text.raycastTarget = false;
        return engine::Ref<engine::Text>(text);
    }

    // Needs a button with all its references set; the bare ones in the scene data test cannot be
    // read this way.
    static Shown Of(const UpgradeButton& b) {
        return {b.ValueText->text, b.LevelText->text, b.CurrencyText->text, b.Button->interactable,
                b.Arrow->activeSelf()};
    }
    // In the order Roller, WagonCount, Speed.
    std::vector<bool> Interactable() const {
        std::vector<bool> flags;
        for (const UpgradeButton* b : buttons) flags.push_back(b->Button->interactable);
        return flags;
    }

    // A click on a button that is not interactable still has to report ok here; that it had no
    // effect is for the caller to check.
    void Click(const std::string& name) {
        const auto clicked = engine::ClickButton(world, name);
        ASSERT_TRUE(clicked.ok()) << clicked.error();
        Frame();
    }

    // The three indexes rely on the order of manager.Upgrades in the constructor.
    UpgradeButton& Roller() const { return *buttons[0]; }
    UpgradeButton& WagonCount() const { return *buttons[1]; }
    UpgradeButton& Speed() const { return *buttons[2]; }

    std::vector<UpgradeButton*> buttons;
    std::vector<std::string> bought;
};

TEST_F(UpgradeButtonTest, ExactlyThePriceBuysOneLevelAndShowsTheNextPrice) {
    // Exactly the price: a balance equal to the price is enough, and 100 - 100 leaves 0, which no
    // longer covers the next price of 200.
    DataManager::SetCurrency(100);
    Frame();
    EXPECT_EQ(Of(Roller()), (Shown{"0", "LVL0", "100", true, true}));

    Click("UpgradeButton_Roller");

    EXPECT_EQ(DataManager::Currency(), 0);
    EXPECT_EQ(Roller().UpgradeBase->Level(), 1);
    EXPECT_EQ(Of(Roller()), (Shown{"1", "LVL1", "200", false, false}));
    EXPECT_EQ(bought, std::vector<std::string>{"Roller"});
}

TEST_F(UpgradeButtonTest, OneShortOfThePriceDisablesTheButtonAndAPressDoesNothing) {
    DataManager::SetCurrency(99);
    Frame();
    EXPECT_EQ(Of(Roller()), (Shown{"0", "LVL0", "100", false, false}));
    // 99 still covers WagonCount's 60, so each button is judged by its own price.
    EXPECT_EQ(Interactable(), (std::vector<bool>{false, true, false}));

    Click("UpgradeButton_Roller");
    EXPECT_EQ(DataManager::Currency(), 99);
    EXPECT_EQ(Roller().UpgradeBase->Level(), 0);
    EXPECT_TRUE(bought.empty());
}

TEST_F(UpgradeButtonTest, FreshInstallAffordsNoneOfThem) {
    Frame();
    // The starting balance of 10 is below even the cheapest price, 60.
    ASSERT_EQ(DataManager::Currency(), 10);
    EXPECT_EQ(Interactable(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Of(Speed()), (Shown{"1.5K", "LVL0", "150", false, false})) << "speed shows its value, compact";
}

TEST_F(UpgradeButtonTest, OnePurchaseRefreshesEveryButton) {
    // 160 covers each price on its own (100, 60, 150), though not all of them together.
    DataManager::SetCurrency(160);
    Frame();
    EXPECT_EQ(Interactable(), (std::vector<bool>{true, true, true}));

    Click("UpgradeButton_WagonCount");
    // 160 - 60 = 100: enough for WagonCount's next price of 60 x 1.5 = 90 and exactly enough for
    // Roller, but no longer for Speed.
    EXPECT_EQ(DataManager::Currency(), 100);
    EXPECT_EQ(Of(WagonCount()), (Shown{"1", "LVL1", "90", true, true}));
    EXPECT_EQ(Interactable(), (std::vector<bool>{true, true, false})) << "speed's 150 is out of reach now";

    Click("UpgradeButton_Roller");
    EXPECT_EQ(DataManager::Currency(), 0);
    EXPECT_EQ(Interactable(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(bought, (std::vector<std::string>{"WagonCount", "Roller"}));
}

TEST_F(UpgradeButtonTest, ALevelChangeAloneShowsAtTheNextCurrencyChange) {
    DataManager::SetCurrency(500);
    Frame();
    // Raising the level does not tell the button, so even a frame later it shows the old texts.
    Speed().UpgradeBase->SetLevel(2);
    Frame();
    EXPECT_EQ(Of(Speed()), (Shown{"1.5K", "LVL0", "150", true, true}));
    // The same amount as before: setting the currency refreshes the buttons even when the number
    // stays equal, and does so within the call. At level 2 the value is 1500 x 4 and the price 150
    // x 4 = 600, more than the 500 there is.
    DataManager::SetCurrency(500);
    EXPECT_EQ(Of(Speed()), (Shown{"6.0K", "LVL2", "600", false, false}));
}

// While a level is played the start page is hidden and every coin changes the currency: a hidden button shows
// everything that changed meanwhile once it is shown again.
TEST_F(UpgradeButtonTest, AHiddenButtonShowsWhatChangedOnceShownAgain) {
    DataManager::SetCurrency(500);
    Frame();
    engine::SceneObject& page = Speed().sceneObject();
    // Hides only Speed's own object; Roller stays visible as the comparison.
    page.SetActive(false);
    DataManager::SetCurrency(100);
    Speed().UpgradeBase->SetLevel(2);
    DataManager::SetCurrency(700);
    Frame();

    page.SetActive(true);
    // No frame has run since the button was shown, so it catches up within SetActive itself. It
    // shows the last balance, 700, and not the 100 in between.
    EXPECT_EQ(Of(Speed()), (Shown{"6.0K", "LVL2", "600", true, true}));
    EXPECT_EQ(Of(Roller()), (Shown{"0", "LVL0", "100", true, true})) << "a shown one followed every change";
    // Hiding and showing again with nothing changed must leave the display as it was.
    page.SetActive(false);
    page.SetActive(true);
    EXPECT_EQ(Of(Speed()), (Shown{"6.0K", "LVL2", "600", true, true}));
    // One below the price of 600: after being hidden twice, the button must still follow the
    // currency.
    DataManager::SetCurrency(599);
    EXPECT_EQ(Of(Speed()), (Shown{"6.0K", "LVL2", "600", false, false}));
}

TEST_F(UpgradeButtonTest, PaymentNeverWrapsAroundTheIntRange) {
    Frame();
    // The largest price short of "unpayable" taken from a debt: the rest stops at the smallest balance.
    Roller().UpgradeBase->FirstLevelUpAmount = INT_MAX - 127;
    // The price is 2147483520, the largest float below 2^31. -200 minus that would be -2147483720,
    // past INT_MIN (-2147483648), so the balance has to stop there.
    DataManager::SetCurrency(-200);
    // Calls the handler directly, since the button itself is disabled at this balance. The handler
    // does not ask whether the balance covers the price.
    Roller().OnButtonTap();
    EXPECT_EQ(DataManager::Currency(), INT_MIN);
    EXPECT_EQ(Roller().UpgradeBase->Level(), 1);

    // The last level has no next one: a tap buys and charges nothing.
    DataManager::SetCurrency(1000);
    WagonCount().UpgradeBase->SetLevel(INT_MAX);
    // Drops the Roller purchase made above, so the list shows only what the next tap does.
    bought.clear();
    WagonCount().OnButtonTap();
    EXPECT_EQ(WagonCount().UpgradeBase->Level(), INT_MAX);
    EXPECT_EQ(DataManager::Currency(), 1000);
    EXPECT_TRUE(bought.empty());
}

TEST_F(UpgradeButtonTest, APriceSaturatedToTheLargestIntCannotBePaidEvenWithThatMuch) {
    // 1.5 ^ 60 x 75 is far beyond the int range: the price reads as the largest int.
    WagonCount().UpgradeBase->SetLevel(60);
    // The balance equals the saturated price, so comparing the two alone would allow the purchase.
    // The largest int has to count as "cannot be paid" and not as a price.
    DataManager::SetCurrency(INT_MAX);
    Frame();
    ASSERT_EQ(WagonCount().UpgradeBase->GetCurrentLevelUpAmount(), INT_MAX);
    EXPECT_EQ(Interactable(), (std::vector<bool>{true, false, true}));

    Click("UpgradeButton_WagonCount");
    // The click is stopped by the disabled button; the direct call checks that the handler refuses
    // as well.
    WagonCount().OnButtonTap();
    EXPECT_EQ(DataManager::Currency(), INT_MAX);
    EXPECT_EQ(WagonCount().UpgradeBase->Level(), 60);
    EXPECT_TRUE(bought.empty());
}

TEST(UpgradeButtonSceneDataTest, MissingReferencesAreLoggedOnceAndThePurchaseStillCounts) {
    // Declared ahead of the world so that they outlast it; the trace then also holds whatever is
    // logged while the world is destroyed.
    const coaster_test::ClassWideReset reset;
    const coaster_test::TraceCapture trace;
    const engine::Log::Quiet quiet;
    engine::World world;

    // Configured in one batch, as a scene is: the check at creation sees what was set.
    UpgradeButton* bareButton = nullptr;
    UpgradeButton* unwiredButton = nullptr;
    {
        const engine::World::Batch batch(world);
        bareButton = &world.CreateObject("Bare").AddComponent<UpgradeButton>();
        unwiredButton = &world.CreateObject("Unwired").AddComponent<UpgradeButton>();
        // The only reference this button gets, which is why its errors lack the asset line that
        // "Bare" has.
        unwiredButton->UpgradeBase = Asset(UpgradeTypes::Speed, 5, 2);
    }
    UpgradeButton& bare = *bareButton;
    UpgradeButton& unwired = *unwiredButton;
    world.Frame(0.1f);
    // Without an asset there is nothing to buy: this tap must neither charge anything nor add a
    // log line.
    bare.OnButtonTap();
    unwired.OnButtonTap();  // no registry in the scene: bought and paid, not announced
    unwired.OnButtonTap();

    EXPECT_EQ(unwired.UpgradeBase->Level(), 2);
    // From the starting 10, the first level costs 5 and the second 5 x 2 = 10, which leaves -5: a
    // direct tap may take the balance below zero.
    EXPECT_EQ(DataManager::Currency(), 10 - 5 - 10);
    // The empty fields are logged at creation, button by button. The missing registry comes last,
    // and only once although two purchases went unannounced.
    EXPECT_EQ(trace.ErrorTexts(), (std::vector<std::string>{
                                      "Bare: UpgradeButton has no UpgradeBase asset",
                                      "Bare: UpgradeButton has no ValueText label",
                                      "Bare: UpgradeButton has no LevelText label",
                                      "Bare: UpgradeButton has no CurrencyText label",
                                      "Bare: UpgradeButton has no Button",
                                      "Bare: UpgradeButton has no Arrow object",
                                      "Unwired: UpgradeButton has no ValueText label",
                                      "Unwired: UpgradeButton has no LevelText label",
                                      "Unwired: UpgradeButton has no CurrencyText label",
                                      "Unwired: UpgradeButton has no Button",
                                      "Unwired: UpgradeButton has no Arrow object",
                                      "Unwired: UpgradeButton finds no UpgradeManager in the scene",
                                  }));
}

}  // namespace
