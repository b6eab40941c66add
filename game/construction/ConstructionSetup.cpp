/*
 * Creates the construction objects in one pass and returns pointers to them. The arrow and the
 * control-centre marker come first because IndicatorManager is wired to both; the sale object then
 * gets its area templates, and the camera manager its camera and field-of-view ranges. The rig
 * owns nothing: it only points at what was created in the scene.
 */
#include "game/construction/ConstructionSetup.h"

#include "game/carrying/CarryingData.h"
#include "game/construction/AvailableForPurchase.h"
#include "game/construction/CameraManager.h"
#include "game/construction/ConstructionData.h"
#include "game/construction/ConstructionPrefabs.h"
#include "game/construction/IndicatorManager.h"
#include "game/models/ModelParts.h"
#include "game/player/PlayerBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/VirtualCamera.h"

// The character must already exist, since its transform becomes the arrow's parent.
ConstructionRig AttachConstruction(engine::Scene& s, const ConstructionData& data, const CarryingData& carrying,
                                   const HoleUpgradeSettings& holeTables, const PlayerRig& player,
                                   glm::vec3 platformOrigin) {
    // Fields are filled in before any Awake runs, whether or not the caller holds a build open.
    engine::Scene::BuildScope build(s);
    ConstructionRig rig;

    // The arrow rides on the character; the manager turns it in the world every frame.
    engine::GameObject& arrow = s.CreateObject("Indicator", &player.character->transform());
    arrow.transform().SetLocalPosition({0.0f, data.arrow.height, 0.0f});
    engine::GameObject& siteArrow = BuildModel(s, data.arrow.siteArrow, "SiteArrow", &arrow.transform());
    engine::GameObject& centreArrow = BuildModel(s, data.arrow.centreArrow, "CentreArrow", &arrow.transform());
    // Only the arrow object is switched on later to show a target, so the site graphic is left
    // active beneath it and the centre graphic is not.
    centreArrow.SetActive(false);
    arrow.SetActive(false);
    rig.arrow = &arrow;

    engine::GameObject& centre = s.CreateObject("ControlCenter");
    centre.transform().SetPosition(platformOrigin + data.arrow.controlCenter);
    rig.controlCenter = &centre.transform();

    // IndicatorManager::Awake requires Indicator and copies indicatorDistance, so both must be set
    // before the build scope closes.
    IndicatorManager& indicator = s.CreateObject("IndicatorManager").AddComponent<IndicatorManager>();
    indicator.Indicator = &arrow;
    indicator.ind1 = &siteArrow;
    indicator.ind2 = &centreArrow;
    indicator.indicatorDistance = data.arrow.indicatorDistance;
    indicator.controlCenterTR = &centre.transform();
    rig.indicator = &indicator;

    engine::GameObject& saleObject = s.CreateObject("AvailableForPurchase");
    saleObject.transform().SetPosition(platformOrigin);
    AvailableForPurchase& sale = saleObject.AddComponent<AvailableForPurchase>();
    sale.saleBuilds = SaleAreaPrefabs(data, carrying);
    // A plain pointer: the carrying data keeps ownership of the arrangement.
    sale._collectableArrangement = carrying.arrangement.get();
    rig.sale = &sale;

    CameraManager& cameras = s.CreateObject("CameraManager").AddComponent<CameraManager>();
    cameras._holeUpgradeSettings = &holeTables;
    cameras.vCamPlayer = player.camera;
    cameras.fovPlayerFirst = data.playerFov.first;
    cameras.fovPlayerLast = data.playerFov.last;
    // The hole ranges are filled in here although no hole camera is assigned.
    cameras.fovHoleFirst = data.holeFov.first;
    cameras.fovHoleLast = data.holeFov.last;
    rig.cameras = &cameras;
    return rig;
}
