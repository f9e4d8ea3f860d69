#pragma once
// Fitting hand-placed controls into their group boxes in whatever style and font the dialog has.
//
// The form gives every control of a group box a fixed place, drawn for a style whose caption sits
// on the frame's top line. Other styles put the caption above the frame, or use more room for it,
// so the style's content rectangle of a box (QGroupBox::contentsRect) may begin lower than the
// design's first row. Fitting moves the controls of each box without a layout into that
// rectangle and keeps the design's arrangement:
//
// - Controls keep their design places where those lie inside the rectangle; otherwise all of a
//   box's controls move down together, by as much as its first row needs.
// - A control that needs more height than the design gave it gets it: a text label or a check
//   box as tall as its font needs (grown about its middle), a group box as tall as its own
//   contents need. What lies below it moves down.
// - What then runs past the bottom of the rectangle takes its room back from what lies above it
//   in the same column: first from lists (down to a few rows) and group boxes with room to spare,
//   then from the design's gaps (down to 2 pixels), then from free room above the first row.
// - Controls that stand side by side in one row (a label beside its box, the preview over the
//   monitor drawing) move together.
//
// The design places are remembered at the first fitting, so fitting again (after a change of
// style or font) starts from them. Radio groups arrange their own buttons; boxes with a layout
// are left to it.

#include <QWidget>

namespace corvane {

// Fits the controls of every group box below root (root included) that has no layout.
void FitGroupBoxes(QWidget& root);

}  // namespace corvane
