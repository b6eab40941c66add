/*
 * Awake subscribes only while the SDK is uninitialised, Start requests the main scene regardless,
 * and OnDisable drops the subscription, a zero token meaning there is none.
 */
#include "game/state/Sceeneloadscript.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/publisher/PublisherSdk.h"

void Sceeneloadscript::Awake() {
    if (!engine::publisher::IsInitialized())
        token_ = engine::publisher::OnInitialized().Add(*this, [this] { OnInitialized(); });
}

void Sceeneloadscript::Start() { scene().engine().scenes().LoadScene("MainScene"); }

void Sceeneloadscript::OnDisable() {
    if (token_) engine::publisher::OnInitialized().Remove(token_);
    token_ = 0;
}
