/*
 * Lays out preview pages, fits a scale to the window, and decides the scroll bars, bar buttons and
 * menu items for the one-page, pages-per-row and all-pages modes. LayoutPreviewPages returns the
 * page rectangles and the overall extent, which ComputePreviewScroll turns into scroll ranges.
 * PreviewFitScale works from the page size alone. CPreviewWheel adds wheel deltas up into whole
 * notches.
 */
#include "document/PreviewLayout.h"

#include <algorithm>

// One-page mode puts every rectangle at the origin. Other modes fill rows of perRow pages, and
// perRow is 1 unless the mode is pages-per-row. With perRow 3, page i=3 starts a second row,
// rowTop plus page height plus kPreviewPageGapY.
std::vector<CRect> LayoutPreviewPages(int nMode, int nPerRow, int nPages, CSize pageSize, CPoint origin,
                                      CSize& extent)
{
    std::vector<CRect> rects;
    const int count = std::max(0, nPages);
    const int perRow = nMode == PREVIEW_PAGES_PER_ROW ? std::max(1, nPerRow) : 1;
    int right = origin.x + pageSize.cx;
    int bottom = origin.y + pageSize.cy;
    int rowTop = origin.y;
    for (int i = 0; i < count; ++i) {
        CRect rect;
        if (nMode == PREVIEW_ONE_PAGE) {
            rect = CRect(origin.x, origin.y, origin.x + pageSize.cx, origin.y + pageSize.cy);
        } else {
            const int column = i % perRow;
            if (i > 0 && column == 0)
                rowTop += pageSize.cy + kPreviewPageGapY;
            const int x = column * (pageSize.cx + kPreviewPageGapX) + origin.x;
            rect = CRect(x, rowTop, x + pageSize.cx, rowTop + pageSize.cy);
        }
        right = std::max(right, static_cast<int>(rect.right));
        bottom = std::max(bottom, static_cast<int>(rect.bottom));
        rects.push_back(rect);
    }
    // The extent is the absolute bottom-right corner, origin included. It is never smaller than
    // one page at the origin, even with zero pages.
    extent = CSize(right, bottom);
    return rects;
}

double PreviewFitScale(int nMode, int nPerRow, CSize client, CSize pageSize, CPoint origin, int nMargin)
{
    // All-pages mode and a page with no width or height keep scale 1.
    if (nMode == PREVIEW_ALL_PAGES || pageSize.cx <= 0 || pageSize.cy <= 0)
        return 1.0;
    const int perRow = nMode == PREVIEW_PAGES_PER_ROW ? std::max(1, nPerRow) : 1;
    // The row's width (pages and the gaps between them) and the page's
    // height that the area takes.
    const long long width = static_cast<long long>(client.cx) - origin.x - kPreviewScrollSlackX -
                            (perRow - 1LL) * kPreviewPageGapX;
    const long long height = nMode == PREVIEW_ONE_PAGE
                                 ? static_cast<long long>(client.cy) - origin.y - kPreviewScrollSlackY
                                 : static_cast<long long>(client.cy) - 2LL * nMargin;
    if (width <= 0 || height <= 0)
        return 1.0;
    // Width 600, perRow 2 and page width 400 give 0.75. Height 500 over page height 800 gives
    // 0.625, so the result is 0.625.
    double fit = static_cast<double>(width) / (static_cast<double>(perRow) * pageSize.cx);
    fit = std::min(fit, static_cast<double>(height) / pageSize.cy);
    // A page never shrinks to nothing.
    return std::max(0.05, std::min(1.0, fit));
}

PreviewScrollNeeds ComputePreviewScroll(CSize client, CSize extent)
{
    PreviewScrollNeeds needs;
    // A bar is needed when the client area is smaller than the extent plus its slack. The max is
    // the last position of a range that starts at 0.
    needs.bVertical = client.cy < extent.cy + kPreviewScrollSlackY;
    needs.bHorizontal = client.cx < extent.cx + kPreviewScrollSlackX;
    needs.nVertMax = extent.cy + kPreviewScrollSlackY - 1;
    needs.nHorzMax = extent.cx + kPreviewScrollSlackX - 1;
    needs.nVertPage = std::max(0, static_cast<int>(client.cy));
    needs.nHorzPage = std::max(0, static_cast<int>(client.cx));
    return needs;
}

PreviewBarButtons PreviewBarButtonsFor(int nMode)
{
    PreviewBarButtons b;
    // Each mode turns off its own button. Next and previous stay on only in one-page mode. An
    // unknown mode leaves the struct's defaults.
    switch (nMode) {
    case PREVIEW_ONE_PAGE:
        b.bOnePage = false;
        break;
    case PREVIEW_PAGES_PER_ROW:
        b.bMultiPage = b.bNextPage = b.bPrevPage = false;
        break;
    case PREVIEW_ALL_PAGES:
        b.bAllPages = b.bNextPage = b.bPrevPage = false;
        break;
    default:
        break;
    }
    return b;
}

std::vector<PreviewMenuItem> PreviewMenuFor(int nMode, int nPerRow, int nCurPage, int nPages)
{
    std::vector<PreviewMenuItem> items;
    items.push_back({ID_PREVIEW_PREVPAGE, nMode == PREVIEW_ONE_PAGE && nCurPage > 0, false});
    items.push_back({ID_PREVIEW_NEXTPAGE, nMode == PREVIEW_ONE_PAGE && nCurPage + 1 < nPages, false});
    items.push_back({ID_PREVIEW_ONEPAGE, true, nMode == PREVIEW_ONE_PAGE});
    // The 2 to 5 page items take consecutive IDs from ID_PREVIEW_2PAGES. An item is checked only
    // when the pages-per-row count matches.
    for (int n = 2; n <= 5; ++n)
        items.push_back({ID_PREVIEW_2PAGES + static_cast<UINT>(n - 2), true,
                         nMode == PREVIEW_PAGES_PER_ROW && nPerRow == n});
    items.push_back({ID_PREVIEW_ALLPAGES, true, nMode == PREVIEW_ALL_PAGES});
    return items;
}

int CPreviewWheel::Add(int nDelta)
{
    m_nRest += nDelta;
    // With a rest of 0, adding 200 gives 1 notch and a rest of 80. Adding -100 then leaves -20 and
    // 0 notches.
    const int notches = m_nRest / 120;       // towards zero: the rest keeps its sign
    m_nRest -= notches * 120;
    return notches;
}
