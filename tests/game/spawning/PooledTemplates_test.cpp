// The game's own templates lent from a pool a second time: what a template wires between its
// parts works in the next loan, while a reference taken from outside during a loan is gone.
#include <gtest/gtest.h>

#include "game/carrying/CarryingFixture.h"
#include "game/popups/Point.h"
#include "game/popups/PopupPrefabs.h"
#include "game/spawning/ObjectPool.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Text3D.h"

namespace {

// Each test puts one template in a pool of size one and returns every loan before asking for the
// next, so the later loans are meant to run on an object that has already been used. State left
// over from an earlier loan, or a link broken on return, would show up there.
class PooledTemplatesTest : public CarryingFixture {
protected:
    ObjectPool& MakePool(engine::Prefab prefab) {
        // The scope stays open until the method returns, so it covers filling in `pools` as well,
        // which can only happen once the component exists.
        engine::Scene::BuildScope build(scene());
        ObjectPool& pool = scene().CreateObject("Pool").AddComponent<ObjectPool>();
        ObjectPool::Pool p;
        p.objectPrefab = std::move(prefab);
        p.poolSize = 1;
        // The sole entry, which is why the tests lend and return with index 0.
        pool.pools.push_back(std::move(p));
        return pool;
    }
};

TEST_F(PooledTemplatesTest, TheMoneyPopupShowsItsAmountOnEveryLoan) {
    ObjectPool& pool = MakePool(MoneyPopupPrefab());
    // The amount differs on each loan: 10, 20 and 30 must read "10$", "20$" and "30$", so text
    // kept from the loan before cannot pass.
    for (int loan = 1; loan <= 3; ++loan) {
        engine::GameObject* popup = pool.GetPoolObject(0);
        ASSERT_NE(popup, nullptr);
        Point& point = *popup->GetComponent<Point>();
        // Points at the same text as the popup's own PointText but is held by the test. After the
        // return this one must read empty while PointText still holds, which is what lets
        // PointInit work on the next loan.
        const engine::Ref<engine::Text3D> heldFromOutside(*point.PointText);
        EXPECT_NO_THROW(point.PointInit(10 * loan)) << "loan " << loan;
        Frame();
        EXPECT_EQ(popup->GetComponentInChildren<engine::Text3D>(true)->text, std::to_string(10 * loan) + "$");
        pool.killPoolObject(0, *popup);
        EXPECT_FALSE(heldFromOutside) << "loan " << loan;
        EXPECT_TRUE(point.PointText) << "loan " << loan;
    }
}

TEST_F(PooledTemplatesTest, TheWoodItemsShadowFollowsItsGroundOnItsNextLoan) {
    ObjectPool& pool = MakePool(ItemPrefab(CollectKind::Wood, data));
    engine::GameObject& low = scene().CreateObject("LowGround");
    low.transform().SetPosition({0.0f, -3.0f, 0.0f});
    engine::GameObject& high = scene().CreateObject("HighGround");
    high.transform().SetPosition({0.0f, 2.0f, 0.0f});
    // The second ground lies 5 units above the first, so a shadow still tied to the ground of the
    // first loan would miss the tolerance by far.
    engine::GameObject* grounds[] = {&low, &high};
    for (engine::GameObject* ground : grounds) {
        engine::GameObject* item = pool.GetPoolObject(0);
        ASSERT_NE(item, nullptr);
        Collectable& collectable = *item->GetComponent<Collectable>();
        // Set anew on each loan, before the frame that places the shadow.
        collectable.ground = &ground->transform();
        const float groundY = ground->transform().position().y;
        item->transform().SetPosition({4.0f, groundY + 1.0f, -1.0f});
        const engine::Ref<Collectable> heldFromOutside(collectable);
        Frame();
        auto& shadow = *item->GetComponent<engine::BlobShadow>();
        const engine::MeshRenderer* disc = shadow.disc();
        ASSERT_NE(disc, nullptr);
        EXPECT_TRUE(disc->enabled()) << ground->name;
        // The height comes from the ground and not from the item: on the low ground the item hangs
        // at -2, yet the disc must lie at -3 plus the lift. Only sideways does it follow the item.
        EXPECT_NEAR(disc->transform().position().y, groundY + shadow.lift, 1e-4f) << ground->name;
        EXPECT_NEAR(disc->transform().position().x, item->transform().position().x, 1e-4f) << ground->name;
        pool.killPoolObject(0, *item);
        EXPECT_FALSE(heldFromOutside) << ground->name;
    }
}

}  // namespace
