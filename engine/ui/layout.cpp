/*
 * Computes positions and sizes for the children of list and grid containers and writes them to
 * their RectTransforms. Each arrange() gathers the children, measures the block they form,
 * optionally resizes the container to it, then aligns the block in the remaining space and places
 * the children one by one. Measuring has to precede fitting, and the inner size is read again
 * afterwards because fitting may change it. Offsets are worked out from the top-left with y down
 * and converted to the y-up anchored position only when a child is placed.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Where a block sits in free space along each axis: 0 start, 0.5 middle, 1 end.
Vec2 alignmentFraction(TextAnchor a) { return {float(anchorColumn(a)) * 0.5f, float(anchorRow(a)) * 0.5f}; }

}  // namespace

// Accepts one number for all four sides or an array of exactly four numbers; on anything else it
// returns false and leaves `v` untouched.
bool FieldCodec<Padding>::read(const Json& j, Padding& v, RefContext&) {
  if (j.is_number()) {
    const float p = j.get<float>();
    v = {p, p, p, p};
    return true;
  }
  if (!j.is_array() || j.size() != 4) return false;
  for (const Json& e : j)
    if (!e.is_number()) return false;
  v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
  return true;
}

void LayoutGroup::registerType(ClassBuilder<LayoutGroup>& c) {
  c.field("padding", &LayoutGroup::padding)
      .field("childAlignment", &LayoutGroup::childAlignment)
      .field("fitContent", &LayoutGroup::fitContent);
}

void LinearLayout::registerType(ClassBuilder<LinearLayout>& c) {
  c.field("spacing", &LinearLayout::spacing).field("controlCrossSize", &LinearLayout::controlCrossSize);
}

void GridLayout::registerType(ClassBuilder<GridLayout>& c) {
  c.field("cellSize", &GridLayout::cellSize).field("spacing", &GridLayout::spacing).field("columns", &GridLayout::columns);
}

std::vector<RectTransform*> LayoutGroup::children() const {
  std::vector<RectTransform*> out;
  const Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) {
    GameObject& o = t.child(i)->gameObject();
    // Inactive children take no slot, so the ones after them close the gap.
    if (!o.activeSelf() || o.destroyPending()) continue;
    if (auto* rt = o.getComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

// Each setter is called only on a real difference, so a settled list changes nothing from frame to
// frame. With both anchors on one corner, the size delta is the child's full size.
void LayoutGroup::place(RectTransform& child, Vec2 topLeft, Vec2 size) const {
  const Vec2 corner{0, 1};
  if (child.anchorMin() != corner || child.anchorMax() != corner) child.setAnchors(corner, corner);
  if (child.sizeDelta() != size) child.setSizeDelta(size);
  const Vec2 pivot = child.pivot();
  // The anchored position is that of the pivot. For topLeft (10, 20), size (100, 40) and a centred
  // pivot it is (60, -40).
  const Vec2 anchored{topLeft.x + pivot.x * size.x, -topLeft.y - (1 - pivot.y) * size.y};
  if (child.anchoredPosition() != anchored) child.setAnchoredPosition(anchored);
}

void LayoutGroup::fit(Vec2 content, bool width, bool height) {
  RectTransform* own = getComponent<RectTransform>();
  if (!own) return;
  // Padding is added because `content` covers only the inside.
  const Vec2 wanted = content + Vec2{padding.left + padding.right, padding.top + padding.bottom};
  Vec2 s = own->size();
  if (width) s.x = wanted.x;
  if (height) s.y = wanted.y;
  if (s != own->size()) own->setSize(s);
}

void LinearLayout::arrange() {
  const RectTransform* own = getComponent<RectTransform>();
  if (!own) return;
  const std::vector<RectTransform*> kids = children();
  const bool vert = verticalList();
  // Indices into Vec2, so one body serves columns and rows: `main` runs along the list, `cross`
  // across it.
  const int main = vert ? 1 : 0, cross = vert ? 0 : 1;

  std::vector<Vec2> sizes;
  sizes.reserve(kids.size());
  float total = 0, widest = 0;
  Vec2 inner = own->size() - Vec2{padding.left + padding.right, padding.top + padding.bottom};
  for (RectTransform* k : kids) {
    Vec2 s = k->size();
    if (controlCrossSize) s[cross] = inner[cross];
    sizes.push_back(s);
    total += s[main];
    widest = std::max(widest, s[cross]);
  }
  // Gaps lie only between children; the check keeps an empty list from getting a negative total.
  if (!kids.empty()) total += spacing * float(kids.size() - 1);
  if (fitContent) {
    Vec2 content{0, 0};
    content[main] = total;
    // Fits along the list only; the cross size stays as it was.
    fit(content, !vert, vert);
    inner = own->size() - Vec2{padding.left + padding.right, padding.top + padding.bottom};
  }

  // Fractions of the free space: MiddleRight gives (1, 0.5). Start anchors have column 0 and act
  // as left.
  const Vec2 align = alignmentFraction(childAlignment);
  // Offsets from the top-left corner, +y down.
  const Vec2 start{padding.left, padding.top};
  // With 300 units inside, a total of 200 and centring, the first child starts 50 past the
  // padding. A list that is too long starts at the padding whatever the alignment.
  float cursor = start[main] + std::max(0.f, inner[main] - total) * align[main];
  for (size_t i = 0; i < kids.size(); ++i) {
    Vec2 at;
    at[main] = cursor;
    // Not clamped, unlike the main axis: a centred child wider than the list sticks out equally on
    // both sides.
    at[cross] = start[cross] + (inner[cross] - sizes[i][cross]) * align[cross];
    place(*kids[i], at, sizes[i]);
    cursor += sizes[i][main] + spacing;
  }
}

void GridLayout::arrange() {
  const RectTransform* own = getComponent<RectTransform>();
  if (!own) return;
  const std::vector<RectTransform*> kids = children();
  Vec2 inner = own->size() - Vec2{padding.left + padding.right, padding.top + padding.bottom};
  int cols = columns;
  // The last column needs no gap after it, hence the extra spacing: width 320, cells of 100 and
  // gaps of 10 give 330 / 110 = 3. At least one column results even if no cell fits.
  if (cols <= 0) cols = std::max(1, int(std::floor((inner.x + spacing.x) / std::max(cellSize.x + spacing.x, 1e-3f))));
  const int n = int(kids.size());
  // A row that isn't full is aligned by the columns it uses, not by those it could hold.
  const int usedCols = std::min(cols, std::max(n, 1));
  // Rounds up: 7 children in 3 columns make 3 rows.
  const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  const Vec2 block{float(usedCols) * cellSize.x + float(std::max(usedCols - 1, 0)) * spacing.x,
                   float(rows) * cellSize.y + float(std::max(rows - 1, 0)) * spacing.y};
  if (fitContent) {
    // Width is fitted only for a fixed column count; otherwise the count itself came from the
    // width.
    fit(block, columns > 0, true);
    inner = own->size() - Vec2{padding.left + padding.right, padding.top + padding.bottom};
  }
  const Vec2 align = alignmentFraction(childAlignment);
  const Vec2 origin = Vec2{padding.left, padding.top} + glm::max(inner - block, Vec2{0, 0}) * align;
  for (int i = 0; i < n; ++i) {
    const Vec2 cell{float(i % cols), float(i / cols)};
    // Child 4 in 3 columns is cell (1, 1), so cells of 100 with gaps of 10 put it at (110, 110)
    // from the origin. The child's own size is replaced by the cell's.
    place(*kids[size_t(i)], origin + cell * (cellSize + spacing), cellSize);
  }
}

}  // namespace engine
