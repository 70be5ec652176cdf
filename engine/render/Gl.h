#pragma once
// The GL loader, for the renderer's .cpp files only (nothing above engine/render includes it).
#include <epoxy/gl.h>
