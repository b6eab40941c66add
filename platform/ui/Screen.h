#pragma once
// The size of the screen the game draws to, in pixels (the GL drawable, not window points).
//
// The app sets it when the window opens and whenever the drawable changes size; headless runs
// and tests keep the default, the 1080x1920 portrait reference. Canvases lay out against it,
// and screenshots are named after it.
#include <glm/glm.hpp>

namespace engine::ui {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int width() { return size_.x; }
    static int height() { return size_.y; }
    static glm::ivec2 size() { return size_; }
    // Both must be positive: throws std::invalid_argument otherwise (a minimised window
    // reports 0; the app keeps the last good size then).
    static void SetSize(int widthPixels, int heightPixels);
    // Back to the default (tests).
    static void Reset() { size_ = {kDefaultWidth, kDefaultHeight}; }

private:
    static inline glm::ivec2 size_{kDefaultWidth, kDefaultHeight};
};

}  // namespace engine::ui
