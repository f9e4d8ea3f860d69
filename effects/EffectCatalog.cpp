/*
 * Builds the one catalogue of 171 effects as a constant table, each entry pairing its shown name
 * with a family's routine and, for 22 of them, the flag that makes the composer run the routine
 * inside a RandomTurn. An entry's place in the list is its effect number: the entry written k-th
 * is read back as Effects[k], because operator[] subtracts one before indexing. EffectNumberOfName
 * goes the other way, from a name to that number, through a byte-wise comparison that ignores
 * letter case. Nothing here calls the routines; they are only stored as pointers for
 * DrawOverOldFrame to call.
 */
#include "effects/EffectCatalog.h"

#include <algorithm>
#include <cctype>

#include "effects/families/Bars.h"
#include "effects/families/Blinds.h"
#include "effects/families/CornerTransitions.h"
#include "effects/families/CrossesAndDiamonds.h"
#include "effects/families/CurvedReveals.h"
#include "effects/families/DiagonalReveals.h"
#include "effects/families/EdgeTransitions.h"
#include "effects/families/FadeAndSpeckles.h"
#include "effects/families/GridsAndVReveals.h"
#include "effects/families/PivotsAndPushes.h"
#include "effects/families/PixelateAndDissolve.h"
#include "effects/families/RectangularShredAndSweeps.h"
#include "effects/families/RotatingShapes.h"
#include "effects/families/UnevenShreds.h"

namespace corvane {

// The effect numbers are stored in the settings file's effect playlist: entries are never added,
// removed or reordered. Names are kept exactly as they have always been shown, misspellings
// included. The shreds and speckles draw from the shared generator.
constexpr bool DrawsRandom = true;

// The trailing numbers state each entry's position counted from 1, which is exactly the number
// operator[] takes, so they must stay in step with the list: an entry inserted in the middle moves
// every later effect to the next number. Each entry is written as TEffect{name, routine} or
// TEffect{name, routine, DrawsRandom}; leaving the third field out keeps the member's default of
// false, so a routine that draws from the shared generator only runs inside a RandomTurn if its
// entry carries the flag. The flagged entries are 65 to 68, 76 to 79, 100 to 109 and 123 to 126;
// 127 and the uneven blinds 138 to 141 are not flagged.
const TEffectCatalog Effects(std::array<TEffect, TEffectCatalog::Count>{
    TEffect{"Expand from right", EdgeTransitions::ExpandFromRight},                        // 1
    TEffect{"Expand from left", EdgeTransitions::ExpandFromLeft},                          // 2
    TEffect{"Slide in from right", EdgeTransitions::SlideInFromRight},                     // 3
    TEffect{"Slide in from left", EdgeTransitions::SlideInFromLeft},                       // 4
    TEffect{"Reveal from left", EdgeTransitions::RevealFromLeft},                          // 5
    TEffect{"Reveal from right", EdgeTransitions::RevealFromRight},                        // 6
    TEffect{"Expand in from right", EdgeTransitions::ExpandInFromRight},                   // 7
    TEffect{"Expand in from left", EdgeTransitions::ExpandInFromLeft},                     // 8
    TEffect{"Expand in to middle", EdgeTransitions::ExpandInToMiddle},                     // 9
    TEffect{"Expand out from middle", EdgeTransitions::ExpandOutFromMiddle},               // 10
    TEffect{"Reveal out from middle", EdgeTransitions::RevealOutFromMiddle},               // 11
    TEffect{"Reveal in from sides", EdgeTransitions::RevealInFromSides},                   // 12
    TEffect{"Expand in from sides", EdgeTransitions::ExpandInFromSides},                   // 13
    TEffect{"Unroll from left", EdgeTransitions::UnrollFromLeft},                          // 14
    TEffect{"Unroll from right", EdgeTransitions::UnrollFromRight},                        // 15
    TEffect{"Build up from right", EdgeTransitions::BuildUpFromRight},                     // 16
    TEffect{"Build up from left", EdgeTransitions::BuildUpFromLeft},                       // 17
    TEffect{"Expand from bottom", EdgeTransitions::ExpandFromBottom},                      // 18
    TEffect{"Expand from top", EdgeTransitions::ExpandFromTop},                            // 19
    TEffect{"Slide in from bottom", EdgeTransitions::SlideInFromBottom},                   // 20
    TEffect{"Slide in from top", EdgeTransitions::SlideInFromTop},                         // 21
    TEffect{"Reveal from top", EdgeTransitions::RevealFromTop},                            // 22
    TEffect{"Reveal from bottom", EdgeTransitions::RevealFromBottom},                      // 23
    TEffect{"Expand in from bottom", EdgeTransitions::ExpandInFromBottom},                 // 24
    TEffect{"Expand in from top", EdgeTransitions::ExpandInFromTop},                       // 25
    TEffect{"Expand in to middle (horiz)", EdgeTransitions::ExpandInToMiddleHoriz},        // 26
    TEffect{"Expand out from middle (horiz)", EdgeTransitions::ExpandOutFromMiddleHoriz},  // 27
    TEffect{"Reveal from middle (horiz)", EdgeTransitions::RevealFromMiddleHoriz},         // 28
    TEffect{"Slide in from top / bottom", EdgeTransitions::RevealInFromTopBottom},         // 29
    TEffect{"Expand in from top / bottom", EdgeTransitions::ExpandInFromTopBottom},        // 30
    TEffect{"Unroll from top", EdgeTransitions::UnrollFromTop},                            // 31
    TEffect{"Unroll from bottom", EdgeTransitions::UnrollFromBottom},                      // 32
    TEffect{"Expand from bottom", EdgeTransitions::BuildUpFromBottom},                     // 33
    TEffect{"Expand in from top", EdgeTransitions::BuildUpFromTop},                        // 34
    TEffect{"Expand from bottom right", CornerTransitions::ExpandFromBottomRight},         // 35
    TEffect{"Expand from top right", CornerTransitions::ExpandFromTopRight},               // 36
    TEffect{"Expand from top left", CornerTransitions::ExpandFromTopLeft},                 // 37
    TEffect{"Expand from bottom left", CornerTransitions::ExpandFromBottomLeft},           // 38
    TEffect{"Slide in from bottom right", CornerTransitions::SlideInFromBottomRight},      // 39
    TEffect{"Slide in from top right", CornerTransitions::SlideInFromTopRight},            // 40
    TEffect{"Slide in from top left", CornerTransitions::SlideInFromTopLeft},              // 41
    TEffect{"Slide in from bottom left", CornerTransitions::SlideInFromBottomLeft},        // 42
    TEffect{"Reveal from top left", CornerTransitions::RevealFromTopLeft},                 // 43
    TEffect{"Reveal from bottom left", CornerTransitions::RevealFromBottomLeft},           // 44
    TEffect{"Reveal from bottom right", CornerTransitions::RevealFromBottomRight},         // 45
    TEffect{"Reveal from top right", CornerTransitions::RevealFromTopRight},               // 46
    TEffect{"Appear and Contract to top left",
            CornerTransitions::AppearAndContractToTopLeft},  // 47
    TEffect{"Appear and Contract to bottom left",
            CornerTransitions::AppearAndContractToBottomLeft},  // 48
    TEffect{"Appear and Contract to bottom right",
            CornerTransitions::AppearAndContractToBottomRight},  // 49
    TEffect{"Appear and Contract to top right",
            CornerTransitions::AppearAndContractToTopRight},                                 // 50
    TEffect{"Appear and Contract to middle", CornerTransitions::AppearAndContractToMiddle},  // 51
    TEffect{"Expand out from centre", CornerTransitions::ExpandOutFromCentre},               // 52
    TEffect{"Reveal out from centre", CornerTransitions::RevealOutFromCentre},               // 53
    TEffect{"Reveal in to centre", CornerTransitions::RevealInToCentre},                     // 54
    TEffect{"Quarters Reveal in to middle", CornerTransitions::QuartersRevealInToMiddle},    // 55
    TEffect{"Quarters Expand to middle", CornerTransitions::QuartersExpandToMiddle},         // 56
    TEffect{"Quarters Slide in to middle", CornerTransitions::QuartersSlideInToMiddle},      // 57
    TEffect{"Curved Reveal from left", CurvedReveals::CurvedRevealFromLeft},                 // 58
    TEffect{"Curved Reveal from right", CurvedReveals::CurvedRevealFromRight},               // 59
    TEffect{"Bars in from right", Bars::BarsInFromRight},                                    // 60
    TEffect{"Bars in from left", Bars::BarsInFromLeft},                                      // 61
    TEffect{"Bars left then right", Bars::BarsLeftThenRight},                                // 62
    TEffect{"Bars right then left", Bars::BarsRightThenLeft},                                // 63
    TEffect{"Bars from both sides", Bars::BarsFromBothSides},                                // 64
    TEffect{"Uneven shred from right", UnevenShreds::UnevenShredFromRight, DrawsRandom},     // 65
    TEffect{"Uneven shred from left", UnevenShreds::UnevenShredFromLeft, DrawsRandom},       // 66
    TEffect{"Uneven shred out from middle (horiz)", UnevenShreds::UnevenShredOutFromMiddleHoriz,
            DrawsRandom},  // 67
    TEffect{"Uneven shred in to middle (horiz)", UnevenShreds::UnevenShredInToMiddleHoriz,
            DrawsRandom},                                                                      // 68
    TEffect{"Curved Reveal from top", CurvedReveals::CurvedRevealFromTop},                     // 69
    TEffect{"Curved Reveal from bottom", CurvedReveals::CurvedRevealFromBottom},               // 70
    TEffect{"Bars from bottom", Bars::BarsFromBottom},                                         // 71
    TEffect{"Bars from top", Bars::BarsFromTop},                                               // 72
    TEffect{"Bars top then bottom", Bars::BarsTopThenBottom},                                  // 73
    TEffect{"Bars bottom then top", Bars::BarsBottomThenTop},                                  // 74
    TEffect{"Bars from top and bottom", Bars::BarsFromTopAndBottom},                           // 75
    TEffect{"Unven shred from bottom", UnevenShreds::UnevenShredFromBottom, DrawsRandom},      // 76
    TEffect{"Uneven shred from top", UnevenShreds::UnevenShredFromTop, DrawsRandom},           // 77
    TEffect{"Uneven shred from horizon", UnevenShreds::UnevenShredFromHorizon, DrawsRandom},   // 78
    TEffect{"Uneven shred in to horizon", UnevenShreds::UnevenShredInToHorizon, DrawsRandom},  // 79
    TEffect{"Curved reveal from top left", CurvedReveals::CurvedRevealFromTopLeft},            // 80
    TEffect{"Curved reveal from top right", CurvedReveals::CurvedRevealFromTopRight},          // 81
    TEffect{"Curved reveal from bottom left", CurvedReveals::CurvedRevealFromBottomLeft},      // 82
    TEffect{"Curved reveal from bottom right", CurvedReveals::CurvedRevealFromBottomRight},    // 83
    TEffect{"Elliptic reveal out from centre", CurvedReveals::EllipticRevealOutFromCentre},    // 84
    TEffect{"Elliptic reveal in to centre", CurvedReveals::EllipticRevealInToCentre},          // 85
    TEffect{"Criss Cross reveal from bottom right", Bars::CrissCrossFromBottomRight},          // 86
    TEffect{"Criss Cross reveal from top right", Bars::CrissCrossFromTopRight},                // 87
    TEffect{"Criss Cross reveal from bottom left", Bars::CrissCrossFromBottomLeft},            // 88
    TEffect{"Criss Cross reveal from top left", Bars::CrissCrossFromTopLeft},                  // 89
    TEffect{"Criss Cross reveal bounce from top left", Bars::CrissCrossBounceFromTopLeft},     // 90
    TEffect{"Criss Cross reveal bounce from bottom left",
            Bars::CrissCrossBounceFromBottomLeft},                                            // 91
    TEffect{"Criss Cross reveal bounce from top right", Bars::CrissCrossBounceFromTopRight},  // 92
    TEffect{"Criss Cross reveal bounce from bottom right",
            Bars::CrissCrossBounceFromBottomRight},  // 93
    TEffect{"Criss Cross reveal from right top and bottom",
            Bars::CrissCrossFromRightTopAndBottom},  // 94
    TEffect{"Criss Cross reveal from left top and bottom",
            Bars::CrissCrossFromLeftTopAndBottom},  // 95
    TEffect{"Criss Cross reveal from left right and bottom",
            Bars::CrissCrossFromLeftRightAndBottom},  // 96
    TEffect{"Criss Cross reveal from left right and top",
            Bars::CrissCrossFromLeftRightAndTop},  // 97
    TEffect{"Criss Cross reveal from top left right and bottom",
            Bars::CrissCrossFromTopLeftRightAndBottom},  // 98
    TEffect{"Criss Cross reveal from bottom left top right",
            Bars::CrissCrossFromBottomLeftTopRight},  // 99
    TEffect{"Uneven shred from bottom and right", UnevenShreds::UnevenShredFromBottomAndRight,
            DrawsRandom},  // 100
    TEffect{"Uneven shred from top and right", UnevenShreds::UnevenShredFromTopAndRight,
            DrawsRandom},  // 101
    TEffect{"Uneven shred from bottom and left", UnevenShreds::UnevenShredFromBottomAndLeft,
            DrawsRandom},  // 102
    TEffect{"Uneven shred from top and left", UnevenShreds::UnevenShredFromTopAndLeft,
            DrawsRandom},  // 103
    TEffect{"Uneven shred from horiz and right", UnevenShreds::UnevenShredFromHorizAndRight,
            DrawsRandom},  // 104
    TEffect{"Uneven shred from horiz and left", UnevenShreds::UnevenShredFromHorizAndLeft,
            DrawsRandom},  // 105
    TEffect{"Uneven shred from bottom and vert middle",
            UnevenShreds::UnevenShredFromBottomAndVertMiddle, DrawsRandom},  // 106
    TEffect{"Uneven shred from top and vert middle", UnevenShreds::UnevenShredFromTopAndVertMiddle,
            DrawsRandom},                                                                    // 107
    TEffect{"Uneven shred from centre", UnevenShreds::UnevenShredFromCentre, DrawsRandom},   // 108
    TEffect{"Uneven shred to centre", UnevenShreds::UnevenShredToCentre, DrawsRandom},       // 109
    TEffect{"Reveal diagonal from top left", DiagonalReveals::RevealDiagonalFromTopLeft},    // 110
    TEffect{"Reveal diagonal from top right", DiagonalReveals::RevealDiagonalFromTopRight},  // 111
    TEffect{"Reveal diagonal from bottom left",
            DiagonalReveals::RevealDiagonalFromBottomLeft},  // 112
    TEffect{"Reveal diagonal from bottom right",
            DiagonalReveals::RevealDiagonalFromBottomRight},  // 113
    TEffect{"Diagonal sweep from top left bottom right anticlockwise",
            DiagonalReveals::DiagonalSweepAnticlockwise},  // 114
    TEffect{"Diagonal sweep from top left bottom right clockwise",
            DiagonalReveals::DiagonalSweepClockwise},                                 // 115
    TEffect{"Starburst clockwise from center", DiagonalReveals::StarburstClockwise},  // 116
    TEffect{"Triangular shred", DiagonalReveals::TriangularShred},                    // 117
    TEffect{"Fade", FadeAndSpeckles::Fade},                                           // 118
    TEffect{"Pivot from top left", PivotsAndPushes::PivotFromTopLeft},                // 119
    TEffect{"Pivot from bottom left", PivotsAndPushes::PivotFromBottomLeft},          // 120
    TEffect{"Pivot from top right", PivotsAndPushes::PivotFromTopRight},              // 121
    TEffect{"Pivot from bottom right", PivotsAndPushes::PivotFromBottomRight},        // 122
    TEffect{"Speckle appear from right", FadeAndSpeckles::SpeckleAppearFromRight,
            DrawsRandom},  // 123
    TEffect{"Speckle appear from left", FadeAndSpeckles::SpeckleAppearFromLeft,
            DrawsRandom},  // 124
    TEffect{"Speckle appear from bottom", FadeAndSpeckles::SpeckleAppearFromBottom,
            DrawsRandom},                                                                    // 125
    TEffect{"Speckle appear from top", FadeAndSpeckles::SpeckleAppearFromTop, DrawsRandom},  // 126
    TEffect{"Random squares appear", FadeAndSpeckles::RandomSquaresAppear},                  // 127
    TEffect{"Push right", PivotsAndPushes::PushRight},                                       // 128
    TEffect{"Push left", PivotsAndPushes::PushLeft},                                         // 129
    TEffect{"Push and squeeze right", PivotsAndPushes::PushAndSqueezeRight},                 // 130
    TEffect{"Push and squeeze left", PivotsAndPushes::PushAndSqueezeLeft},                   // 131
    TEffect{"Push down", PivotsAndPushes::PushDown},                                         // 132
    TEffect{"Push up", PivotsAndPushes::PushUp},                                             // 133
    TEffect{"Push and sqeeze down", PivotsAndPushes::PushAndSqueezeDown},                    // 134
    TEffect{"Push and sqeeze up", PivotsAndPushes::PushAndSqueezeUp},                        // 135
    TEffect{"Blind vertically", Blinds::BlindVertically},                                    // 136
    TEffect{"Blind horizontally", Blinds::BlindHorizontally},                                // 137
    TEffect{"Uneven blind from left", Blinds::UnevenBlindFromLeft},                          // 138
    TEffect{"Uneven blind from right", Blinds::UnevenBlindFromRight},                        // 139
    TEffect{"Uneven blind from top", Blinds::UnevenBlindFromTop},                            // 140
    TEffect{"Uneven blind from bottom", Blinds::UnevenBlindFromBottom},                      // 141
    TEffect{"Rectangular shred", RectangularShredAndSweeps::RectangularShred},               // 142
    TEffect{"Sweep clockwise", RectangularShredAndSweeps::SweepClockwise},                   // 143
    TEffect{"Sweep anticlockwise", RectangularShredAndSweeps::SweepAnticlockwise},           // 144
    TEffect{"Rectangles apear from left and disapear to right",
            GridsAndVReveals::RectanglesFromLeft},  // 145
    TEffect{"Rectangles apear from right and disapear to left",
            GridsAndVReveals::RectanglesFromRight},  // 146
    TEffect{"Rectangles apear from up and disapear to bottom",
            GridsAndVReveals::RectanglesFromTop},  // 147
    TEffect{"Rectangles apear from bottom and disapear to up",
            GridsAndVReveals::RectanglesFromBottom},                                         // 148
    TEffect{"Rotational rectangle in center", RotatingShapes::RotationalRectangleInCenter},  // 149
    TEffect{"Rotational star in center", RotatingShapes::RotationalStarInCenter},            // 150
    TEffect{"Spiral rectangle", RotatingShapes::SpiralRectangle},                            // 151
    TEffect{"Circular shred", RotatingShapes::CircularShred},                                // 152
    TEffect{"Reveal V from left", GridsAndVReveals::RevealVFromLeft},                        // 153
    TEffect{"Reveal V from right", GridsAndVReveals::RevealVFromRight},                      // 154
    TEffect{"Reveal V from top", GridsAndVReveals::RevealVFromTop},                          // 155
    TEffect{"Reveal V from bottom", GridsAndVReveals::RevealVFromBottom},                    // 156
    TEffect{"Bow Tie Horizontal", GridsAndVReveals::BowTieHorizontal},                       // 157
    TEffect{"Bow Tie Vertical", GridsAndVReveals::BowTieVertical},                           // 158
    TEffect{"Diagonal Cross In", CrossesAndDiamonds::DiagonalCrossIn},                       // 159
    TEffect{"Diagonal Cross Out", CrossesAndDiamonds::DiagonalCrossOut},                     // 160
    TEffect{"Starburst anticlockwise from center",
            RotatingShapes::StarburstAnticlockwiseFromCenter},           // 161
    TEffect{"Zigzag Horizontal", CrossesAndDiamonds::ZigzagHorizontal},  // 162
    TEffect{"Zigzag Vertical", CrossesAndDiamonds::ZigzagVertical},      // 163
    TEffect{"Diamond shred", RotatingShapes::DiamondShred},              // 164
    TEffect{"Reveal diamond out from centre",
            CrossesAndDiamonds::RevealDiamondOutFromCentre},                              // 165
    TEffect{"Reveal diamond in to centre", CrossesAndDiamonds::RevealDiamondInToCentre},  // 166
    TEffect{"Diagonal Box Out", CrossesAndDiamonds::DiagonalBoxOut},                      // 167
    TEffect{"Pixelate", PixelateAndDissolve::Pixelate},                                   // 168
    TEffect{"Dissolve", PixelateAndDissolve::Dissolve},                                   // 169
    TEffect{"Random Bars Horizontal", PixelateAndDissolve::RandomBarsHorizontal},         // 170
    TEffect{"Random Bars Vertical", PixelateAndDissolve::RandomBarsVertical},             // 171
});

namespace {
// True when the two views hold the same bytes up to letter case. Lengths are compared first, which
// rejects names of different length at once and also keeps the three-iterator std::equal within
// bounds, since that form reads as many bytes of b as a has. Example: "fade" against "Fade" passes
// the size test, 4 and 4, and then matches byte by byte; "Fade " against "Fade" fails on size
// without reading a character. Neither view has to be null-terminated, so a name cut out of a
// longer buffer compares correctly.
bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    // Each pair of bytes is compared after folding both through std::tolower, so the test is
    // symmetric and an upper-case letter in either view matches its lower-case form in the other.
    // A character stored in several bytes is folded one byte at a time, so only letters that fit
    // in a single byte can meet their other case; the stored names here are all such plain
    // letters, spaces and the odd slash or parenthesis, which fold to themselves.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower takes an int that must be representable as unsigned char or equal
               // EOF. Where char is signed, a byte at or above 128 arrives as a negative char, so
               // the cast keeps every byte inside the defined range instead of passing a negative
               // value. Which letters fold depends on the C locale in force; in the default "C"
               // locale only A to Z become a to z, and every other byte is left as it is.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

int EffectNumberOfName(std::string_view name) {
    // "Custom" is tested before the table, so it gives 0 although no entry holds that name;
    // because the test ignores case, "CUSTOM" and "custom" give 0 as well.
    if (SameTextIgnoringCase(name, "Custom")) return 0;
    // The loop runs from 1 to Count inclusive, the same numbering operator[] takes, and that
    // operator subtracts one and indexes with at(); these bounds keep every index within 0 to 170,
    // so at() never throws here. Returning at the first match settles names that appear twice in
    // favour of the lower number: "expand from BOTTOM" stops at 18 and the loop never reaches 33.
    for (int n = 1; n <= TEffectCatalog::Count; ++n)
        if (SameTextIgnoringCase(name, Effects[n].Name)) return n;
    // Any name that matches neither "Custom" nor an entry gives -1; no spaces are trimmed, so
    // "Fade " with a trailing space is unknown although "Fade" is entry 118.
    return -1;
}

}  // namespace corvane
