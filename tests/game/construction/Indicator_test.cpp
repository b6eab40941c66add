// The target arrow: which site it points at, when it hides, and the control-centre mode.
#include <gtest/gtest.h>

#include "ConstructionFixture.h"
#include "game/construction/IndicatorManager.h"

namespace {

// Drives the target arrow by changing what IndicatorManager reads, letting frames pass, then
// checking whether the arrow shows and where it faces. The first test writes the target list by
// hand, the second fills it through ListSet, and the third switches the control-centre mode and
// walks the character around. The arrow reacts in a frame, so a check on its visibility or
// direction needs at least one Frame after the change.
class Arrow : public ConstructionFixture {
protected:
    void SetUp() override {
        Launch();
        Frames(2);
        // Spots and expected directions are measured from here, so a test that uses them must not
        // move the character first.
        from = indicator().Indicator->transform().position();
    }
    IndicatorManager& indicator() { return *IndicatorManager::Instance; }
    bool Shown() { return indicator().Indicator->activeSelf(); }
    // A spot `distance` away from the arrow in the direction `heading` (degrees from -z toward +x).
    engine::Transform& Spot(float distance, float heading) {
        const float a = glm::radians(heading);
        engine::GameObject& o = scene().CreateObject("Spot");
        // Heading 90 at distance 6 gives from + (6, 0, 0); the height stays that of the arrow.
        o.transform().SetPosition(from + distance * glm::vec3(std::sin(a), 0.0f, -std::cos(a)));
        return o.transform();
    }
    glm::vec3 Forward() { return indicator().Indicator->transform().forward(); }
    glm::vec3 from{0.0f};
};

struct TargetCase {
    const char* what;
    std::vector<std::pair<float, float>> spots;  // distance, heading
    bool shown;
    int target;  // index into spots when shown
};

TEST_F(Arrow, PointsAtTheNearestListedSiteBeyondItsDistance) {
    // Read from the component so the edge cases follow its setting; the spots at 6 units need it
    // to stay below 6.
    const float reach = indicator().indicatorDistance;
    // The nearest spot is chosen first and only then compared with the distance. With spots at
    // exactly reach and at 20 the arrow hides rather than turning to the farther one.
    const TargetCase cases[] = {
        {"an empty list", {}, false, -1},
        {"the nearer of two", {{9.0f, 0.0f}, {6.0f, 90.0f}}, true, 1},
        {"a tie keeps the earlier", {{6.0f, -90.0f}, {6.0f, 90.0f}}, true, 0},
        {"exactly at the distance", {{reach, 0.0f}, {20.0f, 90.0f}}, false, -1},
        {"just beyond it", {{reach + 0.01f, 0.0f}, {20.0f, 90.0f}}, true, 0},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<engine::Transform*> spots;
        // Drops the fixture's own sites and the spots of earlier cases, whose objects stay in the
        // scene.
        indicator()._buyBuildsTR.clear();
        for (auto [distance, heading] : c.spots) {
            spots.push_back(&Spot(distance, heading));
            indicator()._buyBuildsTR.emplace_back(spots.back());
        }
        Frame();
        EXPECT_EQ(Shown(), c.shown);
        if (c.shown) {
            EXPECT_EQ(indicator().target.get(), spots[static_cast<size_t>(c.target)]);
            const glm::vec3 want = glm::normalize(spots[static_cast<size_t>(c.target)]->position() - from);
            // Within about 0.8 degrees of the wanted direction.
            EXPECT_GT(glm::dot(Forward(), want), 0.9999f);
        }
    }
}

TEST_F(Arrow, ListSetKeepsOnlySitesStillForSale) {
    BuildingManager& area = *Site("hut").buildingManager;
    indicator().ListSet(area._buyBuilds);
    EXPECT_EQ(indicator()._buyBuildsTR.size(), 2u);
    // isbuy is true while a site is still for sale. Clearing it here leaves the arrow's list alone
    // until ListSet runs again.
    for (auto& site : area._buyBuilds) site->isbuy = false;
    indicator().ListSet(area._buyBuilds);
    EXPECT_TRUE(indicator()._buyBuildsTR.empty());
    Frame();
    EXPECT_FALSE(Shown());
}

TEST_F(Arrow, TheControlCentreModeWaitsForTheFirstAreaThenPointsAtTheCentre) {
    IndicatorManager& arrow = indicator();
    engine::Transform& centre = *arrow.controlCenterTR;
    arrow.ControlCenterIndActive = true;
    arrow.ShowControlCenter();
    Frames(3);
    EXPECT_EQ(arrow.indicatorDistance, 1.0f) << "while saleLevel is 0 it keeps pointing at sites, from closer";
    EXPECT_FALSE(arrow._buyBuildsTR.empty());

    // Only the stored value changes and ShowControlCenter is not called again: the waiting mode
    // has to notice the new level by itself.
    StoredSettings::SetInt(StoredKeys::saleLevel, 1);
    Frames(2);
    EXPECT_TRUE(arrow._buyBuildsTR.empty());
    EXPECT_FALSE(arrow.ind1->activeSelf());
    EXPECT_TRUE(arrow.ind2->activeSelf());
    EXPECT_TRUE(Shown());
    EXPECT_GT(glm::dot(Forward(), glm::normalize(centre.position() - arrow.Indicator->transform().position())), 0.999f);

    MoveTo(centre.position() + glm::vec3(2.5f, 0.0f, 0.0f));
    Frames(2);
    EXPECT_FALSE(Shown()) << "within 3 units of the centre";
    // Offsets 3.5 and 3 put the character about 4.6 units away, past the limit of 3; MoveTo keeps
    // its height.
    MoveTo(centre.position() + glm::vec3(3.5f, 0.0f, -3.0f));
    Frames(2);
    EXPECT_TRUE(Shown());

    arrow.ControlCenterIndActive = false;
    Frames(2);
    EXPECT_TRUE(arrow.ind1->activeSelf());
    EXPECT_FALSE(arrow.ind2->activeSelf());
    EXPECT_FALSE(Shown()) << "hidden until ListSet fills the list again";
}

}  // namespace
