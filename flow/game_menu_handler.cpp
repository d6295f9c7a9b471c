#include "flow/game_menu_handler.h"

#include "data/data_manager.h"
#include "engine/core/world.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas.h"
#include "toolkit/extensions/integer_extensions.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace {
constexpr const char* NoCoin = "GameMenuHandler has no CoinTemplate (pop-and-fly coin)";
constexpr const char* NoCoinRect = "GameMenuHandler's CoinTemplate has no RectTransform";
constexpr const char* NoCoinTarget = "GameMenuHandler has no CoinFinalPos";
constexpr const char* NoCamera = "GameMenuHandler finds no main camera for its coins";
constexpr const char* NoCanvas = "GameMenuHandler is not under a canvas";
constexpr const char* NoGlideCoin = "GameMenuHandler has no coinTemplate (glide coin)";
constexpr const char* NoGlideTarget = "GameMenuHandler has no coinEndPos";

constexpr float PopDuration = 0.5f;
constexpr float GlideDuration = 1.0f;

// A reward never wraps a rich player's balance around to a debt.
void AddCurrency(int amount) {
    const std::int64_t sum = static_cast<std::int64_t>(DataManager::Currency()) + amount;
    const std::int64_t top = std::numeric_limits<int>::max();
    DataManager::SetCurrency(static_cast<int>(std::min(sum, top)));
}
}  // namespace

void GameMenuHandler::Start() {
    SetUI();
    SetCurrency();
    DataManager::OnCurrencyUpdate.Subscribe(this, &GameMenuHandler::SetCurrency);
    // Made here, as the level starts, rather than in the crash's busiest frames.
    if (!CoinTemplate || !CoinTemplate->GetComponent<engine::RectTransform>()) return;
    for (int i = 0; i < PreparedCoins; ++i) {
        engine::SceneObject& coin = MakeCoin();
        coin.SetActive(false);
        hiddenCoins.push_back(popCoins.size() - 1);
    }
}

void GameMenuHandler::SetUI() {
    // Widened so the last possible level still shows its successor instead of overflowing.
    // Counted from 1, as the start page counts them: the stored level 0 is "1 -> 2" (it showed "0 -> 1" while
    // the start page said "Level 1").
    const long long level = static_cast<long long>(DataManager::CurrentLevel()) + 1;
    if (missing.Check(*this, currentLevel, "GameMenuHandler has no currentLevel label")) {
        currentLevel->text = std::to_string(level);
    }
    if (missing.Check(*this, nextLevel, "GameMenuHandler has no nextLevel label")) {
        nextLevel->text = std::to_string(level + 1);
    }
}

void GameMenuHandler::SetCurrency() {
    if (!missing.Check(*this, currencyText, "GameMenuHandler has no currencyText label")) return;
    currencyText->text = VelkTools::Extentions::IntegerExtensions::LargeIntToString(DataManager::Currency());
}

void GameMenuHandler::CreateCoin(glm::vec3 pos) {
    if (!missing.Check(*this, CoinTemplate, NoCoin)) return;
    if (!missing.Check(*this, CoinTemplate->GetComponent<engine::RectTransform>(), NoCoinRect)) return;
    if (!missing.Check(*this, CoinFinalPos, NoCoinTarget)) return;
    const engine::Camera* const camera = world().mainCamera();
    if (!missing.Check(*this, camera, NoCamera)) return;
    const engine::Canvas* const canvas = sceneObject().GetComponentInParent<engine::Canvas>();
    if (!missing.Check(*this, canvas, NoCanvas)) return;

    const std::size_t index = TakeCoin();
    engine::SceneObject& coin = *popCoins[index];
    const glm::vec3 viewport = camera->WorldToViewportPoint(pos);
    const glm::vec2 size = canvas->rect().size();
    // The same screen point, measured from the canvas centre.
    coin.GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {size.x * viewport.x - size.x * 0.5f, size.y * viewport.y - size.y * 0.5f});
    engine::Transform& coinTransform = coin.transform();
    coinTransform.SetLocalScale({0.5f, 0.5f, 0.5f});

    engine::TweenRunner& tweens = world().service<engine::TweenRunner>();
    tweens.Scale(coinTransform, {1, 1, 1}, PopDuration);
    // In the HUD's own space: the same straight line on the screen, without a world-to-HUD conversion each frame.
    const glm::vec3 end = transform().InverseTransformPoint(CoinFinalPos->position());
    tweens.LocalMove(coinTransform, end, PopDuration).OnComplete(*this, [this, index] { DisactiveCoin(index); });
}

std::size_t GameMenuHandler::TakeCoin() {
    if (!coinsOf.SameAs(CoinTemplate)) {
        // Coins of another template are not this one's: they go, and this one's are made from now on.
        for (const engine::Ref<engine::SceneObject>& coin : popCoins) {
            if (coin) world().Destroy(*coin);
        }
        popCoins.clear();
        hiddenCoins.clear();
        coinsOf = CoinTemplate;
    }
    while (!hiddenCoins.empty()) {
        const std::size_t index = hiddenCoins.back();
        hiddenCoins.pop_back();
        engine::SceneObject* const coin = popCoins[index].get();
        if (!coin) continue;  // destroyed by someone else meanwhile
        // Posed as a fresh copy, drawn over the coins already flying.
        const engine::Transform& original = CoinTemplate->transform();
        coin->transform().SetLocalPosition(original.localPosition());
        coin->transform().SetLocalRotation(original.localRotation());
        coin->transform().SetAsLastSibling();
        coin->SetActive(true);
        return index;
    }
    MakeCoin();
    return popCoins.size() - 1;
}

engine::SceneObject& GameMenuHandler::MakeCoin() {
    coinsOf = CoinTemplate;
    engine::SceneObject& coin = world().Clone(*CoinTemplate, &transform());
    popCoins.emplace_back(coin);
    return coin;
}

void GameMenuHandler::DisactiveCoin(std::size_t index) {
    AddCurrency(1);
    engine::SceneObject* const coin = popCoins[index].get();
    if (!coin) return;
    coin->SetActive(false);
    hiddenCoins.push_back(index);
}

void GameMenuHandler::CoinFlow() {
    if (!missing.Check(*this, coinTemplate, NoGlideCoin)) return;
    if (!missing.Check(*this, coinEndPos, NoGlideTarget)) return;
    engine::SceneObject& coin = world().Clone(*coinTemplate, &transform());
    coin.transform().SetLocalPosition({0, 0, 0});
    StartRoutine(Glide(engine::Ref<engine::SceneObject>(coin)));
}

engine::Routine GameMenuHandler::Glide(engine::Ref<engine::SceneObject> coin) {
    float elapsed = 0;
    const float duration = GlideDuration;
    const glm::vec3 start = coin->transform().position();
    while (elapsed < duration) {
        // The target is read every frame: the coin follows it when it moves.
        if (!coin) co_return;
        if (!missing.Check(*this, coinEndPos, NoGlideTarget)) {
            world().Destroy(*coin);
            co_return;
        }
        coin->transform().SetPosition(glm::mix(start, coinEndPos->position(), elapsed / duration));
        elapsed += time().deltaTime;
        co_await engine::NextFrame{};
    }
    // A coin removed on the way (or a target lost) pays nothing.
    if (!coin) co_return;
    if (!missing.Check(*this, coinEndPos, NoGlideTarget)) {
        world().Destroy(*coin);
        co_return;
    }
    coin->transform().SetPosition(coinEndPos->position());
    AddCurrency(10);
    co_await engine::WaitSeconds{GlideDuration};
    if (coin) world().Destroy(*coin);
}
