// The rectangle helpers; right and bottom are exclusive. Moving and growing
// hand back the 16-bit sums of the fields, so their results wrap as they
// would on the original system.
#include "gdi/box.h"
#include "win16/gdi.h"

WIN16API void SetRect(LPRECT lprc, INT nLeft, INT nTop, INT nRight, INT nBottom) {
    if (lprc) *lprc = {nLeft, nTop, nRight, nBottom};
}

WIN16API void SetRectEmpty(LPRECT lprc) {
    if (lprc) *lprc = {0, 0, 0, 0};
}

WIN16API void CopyRect(LPRECT lprcDst, LPCRECT lprcSrc) {
    if (lprcDst && lprcSrc) *lprcDst = *lprcSrc;
}

WIN16API void OffsetRect(LPRECT lprc, INT x, INT y) {
    if (!lprc) return;
    *lprc = win16::Box::FromRect(*lprc).Translated(x, y).WrappedRect();
}

WIN16API void InflateRect(LPRECT lprc, INT xAmt, INT yAmt) {
    if (!lprc) return;
    *lprc = win16::Box::FromRect(*lprc).Inflated(xAmt, yAmt).WrappedRect();
}

// Both results lie within the 16-bit range of their sources, so computing
// them in a Box and handing them back changes no edge.
WIN16API BOOL IntersectRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2) {
    if (!lprcDst || !lprcSrc1 || !lprcSrc2) return FALSE;
    const win16::Box both = win16::Box::FromRect(*lprcSrc1) & win16::Box::FromRect(*lprcSrc2);
    *lprcDst = both.ToRect();
    return !both.Empty();
}

WIN16API BOOL UnionRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2) {
    if (!lprcDst || !lprcSrc1 || !lprcSrc2) return FALSE;
    const win16::Box either = win16::Box::FromRect(*lprcSrc1).United(win16::Box::FromRect(*lprcSrc2));
    *lprcDst = either.ToRect();
    return !either.Empty();
}

WIN16API BOOL IsRectEmpty(LPCRECT lprc) { return !lprc || win16::Box::FromRect(*lprc).Empty(); }

WIN16API BOOL PtInRect(LPCRECT lprc, POINT pt) { return lprc && win16::Box::FromRect(*lprc).Contains(pt.x, pt.y); }

// Compares coordinates, not areas: two empty rectangles at different places are unequal.
WIN16API BOOL EqualRect(LPCRECT lprc1, LPCRECT lprc2) {
    return lprc1 && lprc2 && lprc1->left == lprc2->left && lprc1->top == lprc2->top &&
           lprc1->right == lprc2->right && lprc1->bottom == lprc2->bottom;
}
