/*
 * Drives the UI with a scripted pointer and checks which graphic is hit, which button clicks and
 * what gameplay code sees. Tests either ask the UI system directly about a point, or queue pointer
 * states on the input, where each queued state feeds one Frame. Press and Release therefore take
 * two frames before a click can be counted. Boxes are placed around the canvas centre at (540,
 * 960), and the points are written as offsets from it.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine::ui;
using ui_testing::UiFixture;

namespace {

// Counts a button's clicks. The handler keeps a pointer to this object, so after Watch the counter
// must stay where it is for as long as the button may click.
struct ClickCounter {
    int clicks = 0;
    void Watch(Button& b) {
        b.onClick.Add([this] { ++clicks; });
    }
};

}  // namespace

TEST_F(UiFixture, TheTopmostGraphicTakesThePressLaterSiblingsAndChildrenOnTop) {
    Button& under = AddButton("Under", {0.5f, 0.5f}, {400, 400});
    Button& over = AddButton("Over", {0.5f, 0.5f}, {200, 200});  // later sibling: on top
    ClickCounter underClicks, overClicks;
    underClicks.Watch(under);
    overClicks.Watch(over);

    EXPECT_EQ(ui().ButtonAt({540, 960}), &over);
    // Over reaches 100 from the centre and Under 200, so a point 150 to the right lies on Under
    // alone.
    EXPECT_EQ(ui().ButtonAt({540 + 150, 960}), &under);  // only the big one reaches here
    EXPECT_EQ(ui().ButtonAt({10, 10}), nullptr);

    input.Press({540, 960}).Release();
    Frames(2);
    EXPECT_EQ(overClicks.clicks, 1);
    EXPECT_EQ(underClicks.clicks, 0);

    // A child of the big button, drawn after it, takes the press for its parent button.
    auto& label = AddBox("Label", {0.5f, 0.5f}, {50, 50}, {150, 0}, &under.gameObject());
    label.AddComponent<Image>();
    // The raycast reports the graphic that was hit, while ButtonAt goes on from it to the button
    // on the parent. This is how a label or icon on a button still presses it.
    EXPECT_EQ(ui().RaycastAt({540 + 150, 960}), label.GetComponent<Image>());
    EXPECT_EQ(ui().ButtonAt({540 + 150, 960}), &under);
}

TEST_F(UiFixture, DisabledOrNotInteractableButtonsTakeNoClickAndStillCoverWhatIsBelow) {
    Button& under = AddButton("Under", {0.5f, 0.5f}, {400, 400});
    Button& over = AddButton("Over", {0.5f, 0.5f}, {200, 200});
    ClickCounter underClicks, overClicks;
    underClicks.Watch(under);
    overClicks.Watch(over);

    struct Case {
        const char* name;
        bool interactable, enabled;
    };
    // Either switch alone must block the button, so each case turns off just one of them.
    for (const Case c : {Case{"not interactable", false, true}, Case{"component disabled", true, false}}) {
        SCOPED_TRACE(c.name);
        over.interactable = c.interactable;
        over.SetEnabled(c.enabled);
        EXPECT_FALSE(over.IsPressable());
        // The answer is null and not Under: a blocked button still stops the pointer, so a press
        // on it can't reach what it covers.
        EXPECT_EQ(ui().ButtonAt({540, 960}), nullptr);
        EXPECT_TRUE(ui().IsOverUi({540, 960}));
        input.Press({540, 960}).Release();
        Frames(2);
        EXPECT_EQ(overClicks.clicks, 0);
        EXPECT_EQ(underClicks.clicks, 0);
        // The greyed look: colours toward grey and see-through.
        const glm::vec4 look = over.ApplyLook({1, 0, 0, 1});
        // Pure red goes in, so moving toward grey lowers red and raises green, and the alpha drops
        // as well.
        EXPECT_LT(look.r, 1.0f);
        EXPECT_GT(look.g, 0.0f);
        EXPECT_LT(look.a, 1.0f);
    }
    // Hidden: the pointer reaches the button below.
    over.SetEnabled(true);
    over.interactable = true;
    // Both switches are back on by now, so only the inactive object can explain that the press
    // goes through.
    over.gameObject().SetActive(false);
    input.Press({540, 960}).Release();
    Frames(2);
    EXPECT_EQ(underClicks.clicks, 1);
}

TEST_F(UiFixture, AClickNeedsTheReleaseOverTheSameButton) {
    Button& a = AddButton("A", {0.5f, 0.5f}, {200, 200}, {-300, 0});
    Button& b = AddButton("B", {0.5f, 0.5f}, {200, 200}, {300, 0});
    ClickCounter aClicks, bClicks;
    aClicks.Watch(a);
    bClicks.Watch(b);
    // The buttons sit 300 either side of the centre: 540 - 300 = 240 and 540 + 300 = 840.
    const glm::vec2 onA{240, 960}, onB{840, 960};

    input.Press(onA).Hold(onB).Release();  // dragged off A, released on B
    Frames(3);
    EXPECT_EQ(aClicks.clicks + bClicks.clicks, 0);

    // Three queued states for the three frames below: pressed on A, dragged to B, back on A. A
    // stays the pressed button throughout, and only its look follows the pointer.
    input.Press(onA).Hold(onB).Hold(onA);
    Frame();
    EXPECT_TRUE(a.isPressed());
    Frame();
    EXPECT_FALSE(a.isPressed());  // the pressed look only while over it
    Frame();
    EXPECT_TRUE(a.isPressed());
    EXPECT_EQ(aClicks.clicks, 0);  // no click while held
    // The pointer is back over A, so this release clicks although it had left in between.
    input.Release();
    Frame();
    EXPECT_EQ(aClicks.clicks, 1);
    EXPECT_FALSE(a.isPressed());

    // Press and release inside one frame (a quick tap) clicks.
    engine::InputFrame tap;
    // Both edges arrive in the same frame, so the press has to be handled before the release or
    // the tap would be lost.
    tap.pointerDown = tap.pointerUp = true;
    tap.pointerPosition = onB;
    input.Queue(tap);
    Frame();
    EXPECT_EQ(bClicks.clicks, 1);
}

TEST_F(UiFixture, TheClickRunsBeforeTheFramesUpdatesAndGameplayCanTellUiPresses) {
    Button& button = AddButton("Button", {0.5f, 0.5f}, {200, 200});
    // Notes in each Update what gameplay code can see at that moment: whether the click handler
    // has already run, and whether the UI has the pointer under it or holds its press.
    struct Probe : engine::Component {
        bool* clicked = nullptr;
        std::vector<std::string> seen;
        void Update() override {
            seen.push_back(std::string(*clicked ? "clicked" : "-") + (UiSystem::IsPointerOverUi() ? " over" : "") +
                           (UiSystem::IsPointerCapturedByUi() ? " captured" : ""));
        }
    };
    bool clicked = false;
    button.onClick.Add([&] { clicked = true; });
    auto& probe = scene().CreateObject("Probe").AddComponent<Probe>();
    probe.clicked = &clicked;
    Frame();  // Start
    // Drops the entry from the start-up frame, so the entries match the six queued states one to
    // one.
    probe.seen.clear();

    input.Press({540, 960}).Hold({10, 10}).Hold({540, 960}).Release().Idle().Press({10, 10});
    Frames(6);
    // Dragging off in frame 2 ends "over" but not "captured", so gameplay must not take that drag
    // as its own. The release in frame 4 has already clicked when Update runs and still counts as
    // captured. Capture is gone in frame 5, and the press on empty space in frame 6 belongs to
    // gameplay.
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"- over captured", "- captured", "- over captured",
                                                   "clicked over captured", "clicked over", "clicked"}));
}

TEST_F(UiFixture, RaycastTargetsAndShapesDecideWhatTakesThePointer) {
    auto& backdrop = AddBox("Backdrop", {0.5f, 0.5f}, {600, 600});
    backdrop.AddComponent<Image>();
    auto& label = AddBox("Label", {0.5f, 0.5f}, {600, 600});
    label.AddComponent<Text>().SetText("Hello");  // labels let the pointer through by default
    EXPECT_EQ(ui().RaycastAt({540, 960}), backdrop.GetComponent<Image>());

    // The label on top ignores the pointer already, so with the backdrop off as well nothing is
    // left to hit.
    backdrop.GetComponent<Image>()->raycastTarget = false;
    EXPECT_FALSE(ui().IsOverUi({540, 960}));

    // A round button takes the pointer inside its circle only.
    Button& round = AddButton("Round", {0.5f, 0.5f}, {200, 200});
    round.gameObject().GetComponent<Image>()->shape = ImageShape::Circle;
    EXPECT_EQ(ui().ButtonAt({540 + 95, 960}), &round);
    // The circle's radius is 100. The point 95 to the side is inside, but 90 across and 90 up is
    // about 127 from the centre, outside the circle though within the square.
    EXPECT_EQ(ui().ButtonAt({540 + 90, 960 + 90}), nullptr);  // the square's corner

    // A canvas that is switched off neither draws nor takes the pointer.
    canvas->SetEnabled(false);
    EXPECT_EQ(ui().ButtonAt({540, 960}), nullptr);
}

TEST_F(UiFixture, CanvasSortOrderPutsALaterCanvasOnTop) {
    Button& low = AddButton("Low", {0.5f, 0.5f}, {200, 200});
    auto& topObject = scene().CreateObject("TopCanvas");
    auto& topCanvas = topObject.AddComponent<Canvas>();
    auto& high = topObject.transform();
    // Built by hand so that the button hangs under the second canvas and overlaps Low exactly.
    // Only the order of the canvases can then decide the hit.
    engine::GameObject& o = scene().CreateObject("High", &high);
    o.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, {200, 200});
    o.AddComponent<Image>();
    Button& highButton = o.AddComponent<Button>();
    EXPECT_EQ(ui().ButtonAt({540, 960}), &highButton);
    // The order is read again at the next query, so lowering it puts this canvas below the
    // fixture's at once, without a frame in between.
    topCanvas.sortOrder = -1;
    EXPECT_EQ(ui().ButtonAt({540, 960}), &low);
}
