#pragma once
// The step that ends the routines revealing the new picture through triangles: the union of the
// triangles, each written as its six coordinates x1, y1, x2, y2, x3, y3.

#include <initializer_list>
#include <span>

#include "effects/EffectScreen.h"
#include "effects/TriangleRegions.h"

namespace corvane {

inline void RevealTriangles(TEffectScreen& Screen, std::span<const TTriangle> triangles) {
    Screen.Reveal(TrianglesRegion(triangles));
}
inline void RevealTriangles(TEffectScreen& Screen, std::initializer_list<TTriangle> triangles) {
    RevealTriangles(Screen, std::span(triangles.begin(), triangles.size()));
}

}  // namespace corvane
