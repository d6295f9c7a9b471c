// The coins a level earned, on the end page: counted from the level's start (after the purchases on the
// start page) and shown counting up to the total while the page is up, following coins that still arrive.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace scenes {

class EarnedCoins : public engine::Component {
public:
    engine::Ref<engine::Text> Label;  // on the end page; counts while it is shown
    // The count reaches the total in about this long, however large it is.
    static constexpr float CountSeconds = 0.8f;

    int earned() const { return earnedCoins; }

protected:
    void Start() override;
    void Update() override;

private:
    void GameStarted();
    void CurrencyChanged();
    void Write(int coins);

    int startCurrency = 0;
    int earnedCoins = 0;
    bool counting = false;  // from the level's start
    float shown = 0;
    int written = -1;
    engine::MissingReference missing;
};

}  // namespace scenes
