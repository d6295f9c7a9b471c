#include "engine/render/ui_renderer.h"

namespace engine {

// A placeholder until the UI renderer lands: draws nothing.
struct UiRenderer::State {};

UiRenderer::UiRenderer() = default;
UiRenderer::~UiRenderer() = default;

bool UiRenderer::Init(const std::string&, std::string&) {
    state = std::make_unique<State>();
    return true;
}

void UiRenderer::Draw(World&, glm::ivec2) { last = {}; }

}  // namespace engine
