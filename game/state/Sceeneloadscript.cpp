#include "game/state/Sceeneloadscript.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

void Sceeneloadscript::Start() { scene().engine().scenes().LoadScene("MainScene"); }
