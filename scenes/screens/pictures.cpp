#include "scenes/screens/pictures.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace scenes {

namespace {

engine::Color32 ToColor(glm::vec3 rgb, float alpha) {
    const auto byte = [](float v) { return static_cast<std::uint8_t>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(rgb.r), byte(rgb.g), byte(rgb.b), byte(alpha)};
}

// 0 inside, 1 outside, over one pixel around the edge at `distance` == 0 (negative inside).
float Outside(float distance) { return glm::clamp(distance + 0.5f, 0.0f, 1.0f); }

// Signed distance from `p` to a box of half size `half` around the origin with corners rounded by `radius`.
float RoundedBoxDistance(glm::vec2 p, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p) - (half - radius);
    return glm::length(glm::max(q, glm::vec2{0, 0})) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Signed distance from `p` to the segment a..b widened by `radius`: a finger.
float CapsuleDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    const glm::vec2 ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - a - ab * t) - radius;
}

std::shared_ptr<engine::Sprite> WholeSprite(std::shared_ptr<engine::Texture> texture) {
    const engine::Rect area{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return std::make_shared<engine::Sprite>(std::move(texture), area, glm::vec2{0.5f, 0.5f}, 100.0f);
}

// Made once per process (see UiPictures).
struct SharedPictures {
    std::shared_ptr<engine::Sprite> coin;
    std::shared_ptr<engine::Sprite> hand;
    std::map<std::pair<int, int>, std::shared_ptr<engine::Sprite>> buttons;
};

SharedPictures& Shared() {
    static SharedPictures pictures;
    return pictures;
}

}  // namespace

std::shared_ptr<engine::Texture> MakeCoinTexture(int side) {
    // Drawn when the renderer first uploads it: a headless run never draws it.
    return std::make_shared<engine::Texture>(side, side, [=](engine::Texture& texture) {
        const glm::vec3 rim{0.78f, 0.50f, 0.04f};
        const glm::vec3 face{1.0f, 0.78f, 0.12f};
        const glm::vec3 ring{1.0f, 0.93f, 0.50f};
        const float centre = static_cast<float>(side) * 0.5f;
        const float radius = centre - 1;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const glm::vec2 p{static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre};
                const float d = glm::length(p);
                // Bands from the outside in, each blended into the next over a pixel.
                glm::vec3 colour = glm::mix(face, rim, Outside(d - radius * 0.84f));
                const float ringBand = std::abs(d - radius * 0.64f) - radius * 0.05f;
                colour = glm::mix(ring, colour, Outside(ringBand));
                // Light from above: the upper face a little brighter, the lower a little deeper.
                colour *= 1.0f + 0.12f * (p.y / radius);
                texture.SetPixel(x, y, ToColor(colour, 1 - Outside(d - radius)));
            }
        }
    });
}

std::shared_ptr<engine::Texture> MakeButtonTexture(glm::ivec2 size) {
    size = glm::max(size, glm::ivec2{1, 1});
    // Drawn when the renderer first uploads it: a headless run never draws it.
    return std::make_shared<engine::Texture>(size.x, size.y, [=](engine::Texture& texture) {
        const glm::vec2 half = glm::vec2(size) * 0.5f;
        const float radius = std::min(half.x, half.y) * 0.5f;
        // The face stands this much above the bottom edge; below it shows the button's deeper side.
        const float lip = std::max(3.0f, static_cast<float>(size.y) * 0.06f);
        const glm::vec2 faceHalf{half.x, half.y - lip * 0.5f};
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const glm::vec2 p = glm::vec2{static_cast<float>(x), static_cast<float>(y)} + 0.5f - half;
                const float shape = RoundedBoxDistance(p, half, radius);
                const float face = RoundedBoxDistance(p - glm::vec2{0, lip * 0.5f}, faceHalf, radius);
                const float shade = glm::mix(1.0f, 0.75f, Outside(face));
                texture.SetPixel(x, y, ToColor(glm::vec3{shade}, 1 - Outside(shape)));
            }
        }
    });
}

std::shared_ptr<engine::Texture> MakeHandTexture(int side) {
    // Drawn when the renderer first uploads it: a headless run never draws it.
    return std::make_shared<engine::Texture>(side, side, [=](engine::Texture& texture) {
        const float unit = static_cast<float>(side);
        const float outline = std::max(2.0f, unit * 0.025f);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // In shares of the picture, y up from the bottom row.
                const glm::vec2 p = (glm::vec2{static_cast<float>(x), static_cast<float>(y)} + 0.5f) / unit;
                const float finger = CapsuleDistance(p, {0.5f, 0.56f}, {0.5f, 0.9f}, 0.085f);
                const float palm = RoundedBoxDistance(p - glm::vec2{0.56f, 0.33f}, {0.2f, 0.24f}, 0.1f);
                const float thumb = CapsuleDistance(p, {0.4f, 0.36f}, {0.25f, 0.52f}, 0.075f);
                const float knuckles = CapsuleDistance(p, {0.62f, 0.56f}, {0.72f, 0.5f}, 0.075f);
                const float shape = std::min(std::min(finger, palm), std::min(thumb, knuckles)) * unit;
                const float face = glm::mix(1.0f, 0.2f, Outside(shape + outline));
                // The tip of the finger a little warmer, where it presses.
                glm::vec3 colour{face};
                if (p.y > 0.8f) colour *= glm::vec3{1.0f, 0.93f, 0.9f};
                texture.SetPixel(x, y, ToColor(colour, 1 - Outside(shape)));
            }
        }
    });
}

UiPictures& UiPictures::Of(engine::SceneObject& widget) {
    engine::SceneObject& root = widget.transform().root().sceneObject();
    if (UiPictures* pictures = root.GetComponent<UiPictures>()) return *pictures;
    return root.AddComponent<UiPictures>();
}

const std::shared_ptr<engine::Sprite>& UiPictures::Coin() {
    std::shared_ptr<engine::Sprite>& coin = Shared().coin;
    if (!coin) coin = WholeSprite(MakeCoinTexture());
    return coin;
}

const std::shared_ptr<engine::Sprite>& UiPictures::Button(glm::vec2 size) {
    const glm::ivec2 pixels = glm::max(glm::ivec2(glm::round(size)), glm::ivec2{1, 1});
    std::shared_ptr<engine::Sprite>& sprite = Shared().buttons[{pixels.x, pixels.y}];
    if (!sprite) sprite = WholeSprite(MakeButtonTexture(pixels));
    return sprite;
}

const std::shared_ptr<engine::Sprite>& UiPictures::Hand() {
    std::shared_ptr<engine::Sprite>& hand = Shared().hand;
    if (!hand) hand = WholeSprite(MakeHandTexture());
    return hand;
}

void ShowCoin(engine::Image& image) {
    image.sprite = UiPictures::Of(image.sceneObject()).Coin();
    image.color = {1, 1, 1, 1};
}

}  // namespace scenes
