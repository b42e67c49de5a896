// A grid whose program installed no preview hooks (the layer above gives it
// its preview windows and page set-up dialog): the preview refuses before it
// starts printing or tells its parent anything, and the page set-up answers
// as a cancelled dialog, the sheet's print settings as they were.
#include "grid/GridCtrl.h"
#include "grid/GridMessages.h"
#include "grid/GridPreviewHooks.h"
#include "platform/System.h"
#include "platform/headless/Headless.h"
#include "platform/headless/HeadlessPrinter.h"

#include "grid/native/window_test_util.h"

#include <gtest/gtest.h>

namespace {

class GridWithoutPreviewHooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = GetGridPreviewHooks();
        SetGridPreviewHooks(GridPreviewHooks());
        Headless::Reset();
        ASSERT_TRUE(parent.CreateTopLevel(400, 300));
        ASSERT_TRUE(grid.Create(CRect(0, 0, 400, 300), &parent, 81230));
        grid.SetRowCount(20);
        grid.SetColumnCount(4);
        HeadlessPrinter::SetPrinters({HeadlessPrinter::MakePrinter("Recorder")}, "Recorder");
    }
    void TearDown() override
    {
        grid.DestroyWindow();
        parent.DestroyWindow();
        Headless::Reset();
        SetGridPreviewHooks(saved);
    }

    GridPreviewHooks saved;
    gridwindowtest::RecordingParent parent;
    CGridCtrl grid;
};

TEST_F(GridWithoutPreviewHooks, NeitherPreviewOpens)
{
    EXPECT_FALSE(grid.PrintPreview());
    EXPECT_EQ(0, grid.PopupPreview());
    PlatformPumpMessages();
    EXPECT_EQ(0, parent.Count(WM_GRID_BEGINPREVIEW));
    EXPECT_FALSE(grid.IsPrinting());
    EXPECT_EQ(nullptr, grid.GetPreviewWnd());
    EXPECT_EQ(nullptr, grid.GetPreviewHost());
    EXPECT_FALSE(grid.ClosePreview());
    // What the grid does to an open preview does nothing without one.
    grid.SetPreviewTitle("title");
    grid.UpdatePreviewDisplayMode();
    EXPECT_EQ("title", grid.GetPreviewTitle());
}

TEST_F(GridWithoutPreviewHooks, PageSetupAnswersAsCancelled)
{
    grid.GetPrintSettings().InitDevMode();
    const PrintDevMode before = *grid.GetPrintSettings().m_pDevMode;
    EXPECT_FALSE(grid.ShowPageSetup());
    const PrintDevMode& after = *grid.GetPrintSettings().m_pDevMode;
    EXPECT_EQ(before.dmPaperSize, after.dmPaperSize);
    EXPECT_EQ(before.dmOrientation, after.dmOrientation);
    EXPECT_EQ(before.dmCopies, after.dmCopies);
    EXPECT_EQ(before.dmScale, after.dmScale);
}

}  // namespace
