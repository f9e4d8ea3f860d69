#include "dialog/GroupBoxFit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <numeric>
#include <vector>

#include "dialog/RadioGroup.h"

namespace corvane {

namespace {

constexpr const char* DesignProperty = "corvaneDesignGeometry";
// The least gap the fitting leaves between controls one above the other.
constexpr int MinGap = 2;
// The least rows a list keeps.
constexpr int ListMinRows = 4;

// The control's place in the form's design, remembered at the first fitting.
QRect DesignGeometry(QWidget& widget) {
    const QVariant stored = widget.property(DesignProperty);
    if (stored.isValid()) return stored.toRect();
    widget.setProperty(DesignProperty, widget.geometry());
    return widget.geometry();
}

bool Fitted(const QGroupBox& box) {
    return !box.layout() && !qobject_cast<const TRadioGroup*>(&box);
}

// The style's content rectangle of the box, asked of the style itself (the box's own copy of it
// may not have caught up yet with a change of style that is still being delivered).
QRect ContentRect(const QGroupBox& box) {
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame;
    if (!box.title().isEmpty()) option.subControls |= QStyle::SC_GroupBoxLabel;
    if (box.isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box.isFlat()) option.features |= QStyleOptionFrame::Flat;
    return box.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                       QStyle::SC_GroupBoxContents, &box);
}

std::vector<QWidget*> PlacedChildren(QWidget& box) {
    std::vector<QWidget*> children;
    for (QObject* child : box.children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow() &&
                                                         !widget->isHidden())
            children.push_back(widget);
    return children;
}

int MinimumHeight(QGroupBox& box);

// A control as the fitting sees it.
struct TMember {
    QWidget* Widget = nullptr;
    QRect Design;  // its design place
    int Min = 0;   // the least height it takes
    int Height = 0;
    int Unit = 0;
    int Offset = 0;  // below its unit's top
    bool Text = false;  // a label or a check box, which stays level with a taller box beside it
};

// Controls side by side that move together.
struct TUnit {
    int DesignTop = 0;
    int Top = 0;
    int Lowest = 0;   // the highest it may go: the content top, or the least gaps below what is above
    int HeldBy = -1;  // the link that sets Lowest; -1 for the content top, -2 for several
    int Squeeze = 0;  // room taken back above it
    bool Linked = false;
};

// One control above another in the same column, with the design's gap between them.
struct TLink {
    int Above = 0, Below = 0;  // members
    int Gap = 0, Least = 0;
};

TMember Describe(QWidget& widget) {
    TMember member;
    member.Widget = &widget;
    member.Design = DesignGeometry(widget);
    const int design = member.Design.height();
    if (auto* box = qobject_cast<QGroupBox*>(&widget)) {
        member.Min = Fitted(*box) ? MinimumHeight(*box) : box->minimumSizeHint().height();
        member.Height = std::max(design, member.Min);
        return member;
    }
    if (auto* list = qobject_cast<QAbstractItemView*>(&widget)) {
        const int row = std::max(list->sizeHintForRow(0), list->fontMetrics().height());
        const int frame = 2 * list->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, list);
        const int bar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
        member.Min = std::min(design, ListMinRows * row + frame + bar);
        member.Height = design;
        return member;
    }
    int need = design;
    if (auto* label = qobject_cast<QLabel*>(&widget); label && !label->wordWrap() &&
                                                      label->pixmap().isNull()) {
        need = std::max(need, label->fontMetrics().height());
        member.Text = true;
    } else if (qobject_cast<QCheckBox*>(&widget) || qobject_cast<QRadioButton*>(&widget)) {
        need = std::max(need, widget.sizeHint().height());
        member.Text = true;
    }
    member.Min = member.Height = need;
    return member;
}

bool SameRow(const QRect& a, const QRect& b) {
    const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    const int shorter = std::min(a.height(), b.height());
    const int taller = std::max(a.height(), b.height());
    return overlap * 2 >= shorter && taller <= 2 * shorter;
}

bool SameColumn(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right();
}

// The controls of one box and where they go.
class TBoxFit {
  public:
    explicit TBoxFit(QGroupBox& box) : FContent(ContentRect(box)) {
        for (QWidget* child : PlacedChildren(box)) FMembers.push_back(Describe(*child));
        FormUnits();
        FormLinks();
    }

    // The bottom of the controls with every control at its least height and every gap at its
    // least.
    int LeastBottom() {
        for (TMember& member : FMembers) member.Height = member.Min;
        for (TUnit& unit : FUnits) unit.Squeeze = Unlimited;
        Place();
        int bottom = FContent.top();
        for (const TMember& member : FMembers) bottom = std::max(bottom, Bottom(member));
        return bottom;
    }

    // Places the controls in the content rectangle as the header describes.
    void Apply() {
        Place();
        for (int round = 0; round < 500 && Squeeze(); ++round) Place();
        for (const TMember& member : FMembers) {
            const QRect& design = member.Design;
            const int left = std::max(design.left(), FContent.left());
            const int right = std::min(left + design.width(), FContent.left() + FContent.width());
            member.Widget->setGeometry(left, Top(member), std::max(1, right - left),
                                       member.Height);
        }
    }

  private:
    static constexpr int Unlimited = 1 << 20;
    // Gaps wider than this give their room before any control shrinks.
    static constexpr int Comfort = 6;

    QRect FContent;
    std::vector<TMember> FMembers;
    std::vector<TUnit> FUnits;
    std::vector<TLink> FLinks;
    int FShift = 0;

    int Top(const TMember& member) const { return FUnits[size_t(member.Unit)].Top + member.Offset; }
    int Bottom(const TMember& member) const { return Top(member) + member.Height; }
    int Limit() const { return FContent.top() + FContent.height(); }

    void FormUnits() {
        // Rows of controls side by side, joined pairwise.
        std::vector<int> parent(FMembers.size());
        std::iota(parent.begin(), parent.end(), 0);
        auto root = [&parent](int i) {
            while (parent[size_t(i)] != i) i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
            return i;
        };
        for (size_t a = 0; a < FMembers.size(); ++a)
            for (size_t b = a + 1; b < FMembers.size(); ++b)
                if (SameRow(FMembers[a].Design, FMembers[b].Design))
                    parent[size_t(root(int(b)))] = root(int(a));
        std::vector<int> unitOf(FMembers.size(), -1);
        int first = 0;
        for (size_t i = 0; i < FMembers.size(); ++i) {
            int& unit = unitOf[size_t(root(int(i)))];
            if (unit < 0) {
                unit = int(FUnits.size());
                FUnits.push_back({});
                FUnits.back().DesignTop = FMembers[i].Design.top();
            }
            FMembers[i].Unit = unit;
            TUnit& u = FUnits[size_t(unit)];
            u.DesignTop = std::min(u.DesignTop, FMembers[i].Design.top());
            first = i == 0 ? u.DesignTop : std::min(first, u.DesignTop);
        }
        for (TMember& member : FMembers)
            member.Offset = member.Design.top() - FUnits[size_t(member.Unit)].DesignTop;
        // Text that has grown keeps its middle where it was when a taller control stands beside
        // it; otherwise it grows downwards.
        for (TMember& member : FMembers) {
            const int grow = member.Height - member.Design.height();
            if (!member.Text || grow <= 0) continue;
            for (const TMember& other : FMembers)
                if (other.Unit == member.Unit && other.Height > member.Height) {
                    member.Offset = std::max(0, member.Offset - grow / 2);
                    break;
                }
        }
        // Every control moves down by as much as the first row needs.
        FShift = std::max(0, FContent.top() - first);
    }

    void FormLinks() {
        for (size_t a = 0; a < FMembers.size(); ++a)
            for (size_t b = 0; b < FMembers.size(); ++b) {
                const QRect& above = FMembers[a].Design;
                const QRect& below = FMembers[b].Design;
                if (FMembers[a].Unit == FMembers[b].Unit || !SameColumn(above, below) ||
                    above.top() + above.height() > below.top())
                    continue;
                const int gap = below.top() - above.top() - above.height();
                FLinks.push_back({int(a), int(b), gap, std::min(gap, MinGap)});
                FUnits[size_t(FMembers[b].Unit)].Linked = true;
            }
    }

    // Every unit at its design place moved by the shift, or pushed down by what lies above it
    // with the design's gaps, less the room taken back above it.
    void Place() {
        std::vector<int> order(FUnits.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [this](int a, int b) {
            return FUnits[size_t(a)].DesignTop < FUnits[size_t(b)].DesignTop;
        });
        // Units are placed top-down; one more pass settles any unit placed before one above it.
        for (size_t pass = 0; pass <= FUnits.size(); ++pass) {
            bool moved = false;
            for (const int u : order) {
                TUnit& unit = FUnits[size_t(u)];
                int wanted = unit.Linked ? FContent.top() : unit.DesignTop + FShift;
                unit.Lowest = FContent.top();
                unit.HeldBy = -1;
                for (size_t l = 0; l < FLinks.size(); ++l) {
                    const TLink& link = FLinks[l];
                    const TMember& below = FMembers[size_t(link.Below)];
                    if (below.Unit != u) continue;
                    const int bottom = Bottom(FMembers[size_t(link.Above)]) - below.Offset;
                    wanted = std::max(wanted, bottom + link.Gap);
                    const int least = bottom + link.Least;
                    if (least > unit.Lowest) {
                        unit.Lowest = least;
                        unit.HeldBy = int(l);
                    } else if (least == unit.Lowest && unit.HeldBy != -1) {
                        unit.HeldBy = -2;
                    }
                }
                const int top = std::max(unit.Lowest, wanted - unit.Squeeze);
                moved = moved || top != unit.Top;
                unit.Top = top;
            }
            if (!moved) break;
        }
    }

    // Takes back one piece of room for the control that runs furthest past the bottom; false
    // when none does or nothing above it can give room.
    bool Squeeze() {
        int worst = -1, over = 0;
        for (size_t i = 0; i < FMembers.size(); ++i)
            if (const int excess = Bottom(FMembers[i]) - Limit(); excess > over) {
                over = excess;
                worst = int(i);
            }
        if (worst < 0) return false;

        // Up the column from it, what holds it down: wide gaps give room first, then lists
        // and boxes with room to spare, then the last pixels of the gaps.
        int* best = nullptr;
        int bestSlack = 0, bestRank = 3, bestSign = 0;
        auto offer = [&](int* value, int slack, int rank, int sign) {
            if (slack > 0 && (rank < bestRank || (rank == bestRank && slack > bestSlack))) {
                best = value;
                bestSlack = slack;
                bestRank = rank;
                bestSign = sign;
            }
        };
        int m = worst;
        for (size_t steps = 0; steps <= FLinks.size(); ++steps) {
            TMember& member = FMembers[size_t(m)];
            offer(&member.Height, member.Height - member.Min, 1, -1);
            TUnit& unit = FUnits[size_t(member.Unit)];
            const int room = unit.Top - unit.Lowest;
            const int wide = room - (Comfort - MinGap);
            if (wide > 0)
                offer(&unit.Squeeze, wide, 0, +1);
            else
                offer(&unit.Squeeze, room, 2, +1);
            if (unit.HeldBy < 0) break;
            m = FLinks[size_t(unit.HeldBy)].Above;
        }
        if (!best) return false;
        *best += bestSign * std::min(over, bestSlack);
        return true;
    }
};

int MinimumHeight(QGroupBox& box) {
    const QRect content = ContentRect(box);
    const int below = box.height() - content.top() - content.height();
    TBoxFit fit(box);
    return fit.LeastBottom() + below;
}

// Fits a box again whenever its size, style or font changes.
class TFitter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Resize:
            case QEvent::StyleChange:
            case QEvent::FontChange:
                if (auto* box = qobject_cast<QGroupBox*>(watched)) TBoxFit(*box).Apply();
                break;
            default:
                break;
        }
        return false;
    }
};

}  // namespace

void FitGroupBoxes(QWidget& root) {
    std::vector<QGroupBox*> boxes;
    if (auto* box = qobject_cast<QGroupBox*>(&root)) boxes.push_back(box);
    for (QGroupBox* box : root.findChildren<QGroupBox*>()) boxes.push_back(box);
    static const QString fitterName = QStringLiteral("corvaneGroupBoxFitter");
    QObject* fitter = root.findChild<QObject*>(fitterName, Qt::FindDirectChildrenOnly);
    if (!fitter) {
        fitter = new TFitter(&root);
        fitter->setObjectName(fitterName);
    }
    // Outer boxes first: they settle the sizes of the boxes inside them.
    for (QGroupBox* box : boxes) {
        if (!Fitted(*box)) continue;
        box->removeEventFilter(fitter);
        box->installEventFilter(fitter);
        TBoxFit(*box).Apply();
    }
}

}  // namespace corvane
