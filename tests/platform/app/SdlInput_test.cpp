// The window's input: SDL coordinates to screen pixels, key mapping, and how a frame's events
// become one InputFrame. Events are built by hand; no window is needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/app/ScreenCoordinates.h"
#include "platform/app/SdlInputSource.h"

using namespace engine;

namespace {

// Checks the way from SDL events to an InputFrame: window points become pixels counted from the
// bottom of the drawable, key codes become Key values or nothing, and the events given to Handle
// are gathered into one frame by TakeFrame. Small builders fill in the event fields, and a fixture
// gives each test a fresh source of known size. The order of calls matters: presses, releases,
// quit and focus loss show once, in the next TakeFrame, while the held state and the last position
// carry over into later frames.
TEST(WindowToScreenPixels, FlipsYAndScalesToTheDrawable) {
    struct Case {
        glm::vec2 point;
        // The window is measured in points and the drawable in pixels, and each axis has its own
        // scale. For (10, 10) in 400x800 with a 600x1000 drawable, x is 10 * 600 / 400 = 15 and y
        // is (800 - 10) * 1000 / 800 = 987.5. With an empty drawable that scale would be 0 and put
        // every point at the origin, so the point is only flipped.
        glm::ivec2 window, drawable;
        glm::vec2 expected;
    } cases[] = {
        {{0.5f, 0.5f}, {540, 960}, {540, 960}, {0.5f, 959.5f}},          // top-left pixel
        {{539.5f, 959.5f}, {540, 960}, {540, 960}, {539.5f, 0.5f}},      // bottom-right pixel
        {{270, 480}, {540, 960}, {540, 960}, {270, 480}},                // centre stays
        {{0.5f, 0.5f}, {540, 960}, {1080, 1920}, {1.0f, 1919.0f}},        // high DPI: 2x
        {{100, 300}, {540, 960}, {1080, 1920}, {200, 1320}},
        {{10, 10}, {400, 800}, {600, 1000}, {15, 987.5f}},                // unequal scales
        {{10, 10}, {540, 960}, {0, 0}, {10, 950}},                        // minimised: flip only
    };
    for (const Case& c : cases) {
        glm::vec2 p = WindowToScreenPixels(c.point, c.window, c.drawable);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.point.x << "," << c.point.y;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.point.x << "," << c.point.y;
    }
}

TEST(KeyFromSdlKeycode, MapsTheDeveloperKeys) {
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_a), Key::A);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_w), Key::W);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_z), Key::Z);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_0), Key::Num0);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_9), Key::Num9);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_SPACE), Key::Space);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_ESCAPE), Key::Escape);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_RETURN), Key::Return);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_UP), Key::Up);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_LEFT), Key::Left);
    // A key without a counterpart in Key gives nullopt, not some default key.
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_F1), std::nullopt);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_LSHIFT), std::nullopt);
}

// SDL puts SDL_TOUCH_MOUSEID in "which" for mouse events it makes up from touches; the default of
// 0 stands for an ordinary mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, unlike the whole window
// coordinates of the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class SdlInputFrames : public ::testing::Test {
protected:
    // Window and drawable have the same size, so the scale is 1 and only the flip is left: y
    // becomes 200 minus the window's y.
    SdlInputFrames() { input.SetSizes({100, 200}, {100, 200}); }
    SdlInputSource input{nullptr};
};

TEST_F(SdlInputFrames, MouseClickAcrossFrames) {
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    InputFrame f = input.TakeFrame();
    EXPECT_TRUE(f.pointerDown && f.pointerHeld && !f.pointerUp);
    // A mouse position names a whole pixel and stands for its centre: (10, 20) becomes (10.5,
    // 20.5), and flipped 200 - 20.5 = 179.5.
    EXPECT_EQ(f.pointerPosition, glm::vec2(10.5f, 179.5f));

    input.Handle(MouseMotion(50, 100));
    f = input.TakeFrame();
    EXPECT_TRUE(!f.pointerDown && f.pointerHeld && !f.pointerUp);
    EXPECT_EQ(f.pointerPosition, glm::vec2(50.5f, 99.5f));

    f = input.TakeFrame();  // nothing happened: still held, same place
    EXPECT_TRUE(f.pointerHeld && !f.pointerDown);
    EXPECT_EQ(f.pointerPosition, glm::vec2(50.5f, 99.5f));

    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 60, 110));
    f = input.TakeFrame();
    EXPECT_TRUE(!f.pointerDown && !f.pointerHeld && f.pointerUp);
    // There was no motion event before the release, so the new position has to come from the
    // release event itself: 200 - 110.5 = 89.5.
    EXPECT_EQ(f.pointerPosition, glm::vec2(60.5f, 89.5f));
}

TEST_F(SdlInputFrames, PressAndReleaseInOneFrameIsDownAndUpNotHeld) {
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 10, 20));
    InputFrame f = input.TakeFrame();
    // Both edges are kept even though the button is already up when the frame is taken. Looking
    // only at the final state would lose a quick click.
    EXPECT_TRUE(f.pointerDown && f.pointerUp && !f.pointerHeld);
    f = input.TakeFrame();
    EXPECT_FALSE(f.pointerDown || f.pointerUp || f.pointerHeld);
}

TEST_F(SdlInputFrames, OtherButtonsAndTouchSynthesisedMouseEventsAreIgnored) {
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, 0, SDL_BUTTON_RIGHT));
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID));
    input.Handle(MouseMotion(90, 90, SDL_TOUCH_MOUSEID));
    InputFrame f = input.TakeFrame();
    EXPECT_FALSE(f.pointerDown || f.pointerHeld);
    // The made-up motion to (90, 90) must not move the pointer either, so it is still where a new
    // source starts.
    EXPECT_EQ(f.pointerPosition, glm::vec2(0.0f));
}

TEST_F(SdlInputFrames, FirstFingerIsThePointerUntilItLifts) {
    input.Handle(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    input.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger: ignored
    InputFrame f = input.TakeFrame();
    EXPECT_TRUE(f.pointerDown && f.pointerHeld);
    // Fractions are scaled without the half pixel that mouse positions get: 0.25 * 100 = 25 and
    // 200 - 0.25 * 200 = 150.
    EXPECT_EQ(f.pointerPosition, glm::vec2(25.0f, 150.0f));

    input.Handle(Finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f));
    input.Handle(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1));  // the mouse waits while a finger is down
    f = input.TakeFrame();
    EXPECT_TRUE(f.pointerHeld && !f.pointerUp && !f.pointerDown);
    EXPECT_EQ(f.pointerPosition, glm::vec2(25.0f, 150.0f));

    input.Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    input.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    // The motion and the lift arrive in the same frame, and the frame reports the lift at the
    // final place, (50, 100). The mouse press made meanwhile was dropped, not put off, so nothing
    // is held once the finger is gone.
    f = input.TakeFrame();
    EXPECT_TRUE(f.pointerUp && !f.pointerHeld);
    EXPECT_EQ(f.pointerPosition, glm::vec2(50.0f, 100.0f));
}

TEST_F(SdlInputFrames, KeysGoDownOnceAndStayHeldUntilReleased) {
    input.Handle(KeyEvent(SDL_KEYDOWN, SDLK_w));
    input.Handle(KeyEvent(SDL_KEYDOWN, SDLK_F5));  // unmapped
    InputFrame f = input.TakeFrame();
    EXPECT_EQ(f.keysDown, std::vector<Key>{Key::W});
    EXPECT_EQ(f.keysHeld, std::vector<Key>{Key::W});

    input.Handle(KeyEvent(SDL_KEYDOWN, SDLK_w, /*repeat=*/true));
    input.Handle(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    f = input.TakeFrame();
    EXPECT_EQ(f.keysDown, std::vector<Key>{Key::Space});
    // The lists are compared in order, so W, pressed first, has to stay ahead of Space. The
    // repeated W adds neither a second key down nor a second entry here.
    EXPECT_EQ(f.keysHeld, (std::vector<Key>{Key::W, Key::Space}));

    input.Handle(KeyEvent(SDL_KEYUP, SDLK_w));
    f = input.TakeFrame();
    EXPECT_TRUE(f.keysDown.empty());
    EXPECT_EQ(f.keysHeld, std::vector<Key>{Key::Space});
}

TEST_F(SdlInputFrames, ClosingTheWindowRequestsQuitForThatFrameOnly) {
    SDL_Event close{};
    // Closing the window and SDL_QUIT arrive as different event types, and both have to end up in
    // the same flag.
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    input.Handle(close);
    EXPECT_TRUE(input.TakeFrame().quitRequested);
    EXPECT_FALSE(input.TakeFrame().quitRequested);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.Handle(quit);
    EXPECT_TRUE(input.TakeFrame().quitRequested);
}

TEST_F(SdlInputFrames, LosingFocusReleasesThePointerAndKeys) {
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    input.Handle(KeyEvent(SDL_KEYDOWN, SDLK_d));
    // Takes the press out of the way, so the next frame shows only what the focus loss causes.
    input.TakeFrame();
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.Handle(lost);
    InputFrame f = input.TakeFrame();
    // The real button release may go to another window, so the source makes one up; otherwise the
    // drag would go on with nothing pressed.
    EXPECT_TRUE(f.pointerUp && !f.pointerHeld);
    EXPECT_TRUE(f.keysHeld.empty());
    EXPECT_TRUE(f.focusLost);
    EXPECT_FALSE(input.TakeFrame().focusLost) << "for that frame only";
}

TEST_F(SdlInputFrames, HidingMinimisingAndGoingToTheBackgroundAreAFocusLossButGainingItIsNot) {
    for (Uint8 windowEvent : {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        input.Handle(e);
        EXPECT_TRUE(input.TakeFrame().focusLost) << int(windowEvent);
    }
    SDL_Event background{};
    // Going to the background is an event type of its own, not a kind of window event, so it is
    // handled apart from the loop above.
    background.type = SDL_APP_WILLENTERBACKGROUND;
    input.Handle(background);
    EXPECT_TRUE(input.TakeFrame().focusLost);
    SDL_Event gained{};
    gained.type = SDL_WINDOWEVENT;
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    input.Handle(gained);
    EXPECT_FALSE(input.TakeFrame().focusLost);
}

}  // namespace
