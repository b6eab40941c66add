#pragma once
// Templates of the two point popups, for the character (upgrade text) and for landings and
// buildings (money). Each builds a root object carrying the popup component, with a child
// "PointText" carrying the engine::Text3D label; the popup's Instantiate position is where the
// text starts.
//
//   scene.Instantiate(MoneyPopupPrefab(), pos, glm::quat(1, 0, 0, 0))
//        .GetComponent<Point>()->PointInit(25);
#include <glm/glm.hpp>

#include "platform/core/Prefab.h"

struct PopupStyle {
    glm::vec4 colour{1.0f};
    glm::vec4 outlineColour{0.0f, 0.0f, 0.0f, 0.85f};
    float textSize = 0.8f;        // line height in metres
    int alpha = 1;                // 1 fades out, 0 fades in
    float upwardSpeed = 4.0f;
    float simulationSpeed = 2.0f;
    // The label turns to the main camera; clear it to keep the PointText object's own rotation.
    bool faceCamera = true;
};

// Green money text, rising about 2 units over about 0.8 s.
PopupStyle MoneyPopupStyle();
// White upgrade text, rising about 1.5 units over about 1 s.
PopupStyle UpgradeTextStyle();

// A template whose root carries a Point.
engine::Prefab MoneyPopupPrefab(const PopupStyle& style = MoneyPopupStyle());
// A template whose root carries a (game) Text3D.
engine::Prefab UpgradeTextPrefab(const PopupStyle& style = UpgradeTextStyle());
