#pragma once
// The OpenGL API of this build: OpenGL 3.3 core through libepoxy on the desktop, OpenGL ES 3.0
// (WebGL 2) in the browser. Every GL call the engine makes exists in both; what differs between
// the two is the shader language's version line (GlslSource.h) and how the context is asked for
// (platform/render/GraphicsDevice.cpp).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
