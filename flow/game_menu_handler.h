// The in-game HUD: level numbers and currency, and the two coin animations that pay the player.
#pragma once

#include "engine/core/camera.h"
#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <glm/vec3.hpp>

#include <vector>

class GameMenuHandler : public engine::Component {
public:
    engine::Ref<engine::Text> currentLevel;  // CurrentLevel + 1, as the start page numbers levels
    engine::Ref<engine::Text> currencyText;
    engine::Ref<engine::Text> nextLevel;     // CurrentLevel + 2
    // The glide coin (CoinFlow) and where it ends; not the same fields as the two below.
    engine::Ref<engine::SceneObject> coinTemplate;
    engine::Ref<engine::Transform> coinEndPos;
    // The pop-and-fly coin (CreateCoin; a template with a rect transform) and its target.
    engine::Ref<engine::SceneObject> CoinTemplate;
    engine::Ref<engine::Transform> CoinFinalPos;

    // Scene data of HUD parts that have no behaviour yet (zones, fever, keys, tutorial, score bar).
    std::vector<engine::Ref<engine::Image>> zoneImages;
    engine::Ref<engine::Image> feverFill;
    engine::Ref<engine::SceneObject> feverText;
    std::vector<engine::Ref<engine::SceneObject>> yellowKeys;
    std::vector<engine::Ref<engine::SceneObject>> whiteKeys;
    engine::Ref<engine::SceneObject> KeyImageTemplate;
    engine::Ref<engine::Camera> UICam;
    engine::Ref<engine::SceneObject> Tutorial;
    engine::Ref<engine::Text> NextUnlockMeter;
    engine::Ref<engine::Text> CurrentScore;
    engine::Ref<engine::Text> HighScoreText;
    engine::Ref<engine::SceneObject> Bar;
    engine::Ref<engine::RectTransform> Baloon;
    engine::Ref<engine::RectTransform> HighScoreBaloon;
    engine::Ref<engine::Image> BarFill;  // the level bar between the two numbers; the games fill it

    // Both level labels, in plain digits.
    void SetUI();
    // The currency label, as LargeIntToString writes it.
    void SetCurrency();
    // A coin pops up over the world point `pos` and flies to CoinFinalPos in 0.5 s: +1 currency on arrival.
    // Coins that arrived are hidden and flown again by the next ones.
    void CreateCoin(glm::vec3 pos);
    // A coin glides from this HUD object to coinEndPos (followed as it moves) in 1 s: +10 currency on arrival.
    void CoinFlow();

    // Pop-and-fly coins made when the HUD first shows, about what a crash pays at once: more are made as needed.
    static constexpr int PreparedCoins = 24;

protected:
    // Labels, then follows every currency change from then on; makes the prepared coins.
    void Start() override;

private:
    // End of a pop-and-fly coin: +1 currency, the coin is hidden for the next one.
    void DisactiveCoin(std::size_t coin);
    // The index in popCoins of a coin of CoinTemplate to fly, shown: a hidden one, or one made now.
    std::size_t TakeCoin();
    engine::SceneObject& MakeCoin();
    engine::Routine Glide(engine::Ref<engine::SceneObject> coin);

    // Every pop-and-fly coin made (flying or hidden), of `coinsOf`, and the indices of the hidden ones.
    std::vector<engine::Ref<engine::SceneObject>> popCoins;
    std::vector<std::size_t> hiddenCoins;
    engine::Ref<engine::SceneObject> coinsOf;
    engine::MissingReference missing;
};
