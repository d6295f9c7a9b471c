// Marks the gameplay page; the page's widgets (the HUD) do the work.
#pragma once

#include "engine/core/component.h"

class UIGamePlay : public engine::Component {};
