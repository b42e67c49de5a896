// CKivoSheetCtrl: the grid control. A thin window that owns one grid object
// and shows the grid window over its whole client area; the dispatch members
// (CKivoSheetDispatch) are the host's road into the sheet and the events
// (CKivoSheetEvents) the road back. The COM layer (control/win32) wraps one
// of these in the ActiveX control object.
#pragma once

#include "control/EventTranslation.h"
#include "control/GridLink.h"
#include "control/GridPort.h"
#include "control/KivoSheetDispatch.gen.h"
#include "control/KivoSheetEvents.gen.h"
#include "platform/Wnd.h"

#include <memory>

// Declares the grid control window and the host interface it calls back through. A host drives the
// sheet through the generated CKivoSheetDispatch members, which reach the grid through
// DispatchGrid and DispatchWindow and call the Do* overrides declared here; events go back through
// the CKivoSheetEvents member. The control owns its grid port outright through m_grid and shares
// only a liveness flag, which the automation objects it hands out hold weakly. The host is
// optional: without one IsUserMode answers true. Members that need the window only get one after
// CreateControl, because DispatchWindow answers null while there is no window handle.
// CGridCellBase is only forward-declared here because the header uses it as a returned pointer and
// never needs its definition.
class CGridCellBase;

// What the control asks of its host (the ActiveX object around it).
class CKivoSheetHost {
public:
    // The destructor is virtual so an implementation can be destroyed through a CKivoSheetHost
    // pointer. The control keeps the host only as a plain, non-owning pointer (m_host), so the
    // host's owner decides its lifetime.
    virtual ~CKivoSheetHost() = default;
    // The container's ambient user mode (TRUE when it does not say).
    virtual bool IsUserMode() = 0;
    // The control's persistent state changed.
    virtual void SetModified() = 0;
    // Activate in place with UI activation.
    virtual void ActivateInPlace() = 0;
    // Lets the control ask whether the ActivateInPlace request has taken effect, rather than
    // tracking UI activation itself.
    virtual bool IsUIActive() = 0;
    virtual void ShowAboutBox() = 0;
};

// CWnd supplies the window and CKivoSheetDispatch the member surface the host calls. CEventContext
// is inherited privately, so code outside the class cannot convert a control to a CEventContext;
// only this class and the event translation it hands itself to use those hooks.
class CKivoSheetCtrl : public CWnd, public CKivoSheetDispatch, private CEventContext {
public:
    // Child identifier of the grid window inside the control.
    static const UINT kGridWindowId = 81220;
    // The version number the control keeps with its persistent state.
    static const DWORD kPersistVersion = 0x10000;

    // Construction does not create a window; until CreateControl succeeds, GetSafeHwnd is null and
    // DispatchWindow answers null.
    CKivoSheetCtrl();
    ~CKivoSheetCtrl() override;

    // The pointer is stored as given and never owned. The host must outlive every later call that
    // uses it, or be replaced by nullptr first. Passing nullptr is allowed: IsUserMode then falls
    // back to true.
    void SetHost(CKivoSheetHost* host) { m_host = host; }
    // Hands out a reference to the member itself, so it is valid only while this control exists;
    // callers must not keep it past destruction.
    CKivoSheetEvents& Events() { return m_events; }
    // Non-owning view of the grid port held in m_grid. It is null whenever m_grid holds none, and
    // it must not be deleted or kept after the control is destroyed, because the unique_ptr frees
    // it.
    CGridPort* GetGrid() { return m_grid.get(); }
    // The grid engine as the automation objects the control hands out hold
    // it: it answers no grid once the control is gone.
    CGridLink GridLink();

    // Creates the control window as a child of parent.
    BOOL CreateControl(HWND parent, const RECT& rect);
    // Overrides the window-level teardown so the control's own destroy path runs instead of the
    // base one.
    BOOL DestroyWindow() override;
    // Drawing for the host (view drawing, printing, design mode).
    void OnDraw(CDC& dc, const RECT& bounds);
    // Keyboard routing of key-down and key-up messages; TRUE when consumed.
    BOOL PreTranslateKey(MSG* msg);

protected:
    // ---- dispatch members: what the member conventions reach, and the
    // operations built here (the generated members run the checks and the
    // redraw around them) -------------------------------------------------
    CGridPort* DispatchGrid() override { return m_grid.get(); }
    // Answers this only while a window handle exists. For example, a member called before
    // CreateControl, or after the window is gone, gets null here even though the C++ object is
    // alive, so window-dependent work is skipped rather than sent to a dead handle.
    CWnd* DispatchWindow() override { return GetSafeHwnd() != nullptr ? this : nullptr; }
    LONG DoGetGridDefCellTextColor() override;
    void DoSetGridDefCellTextColor(LONG newValue) override;
    LONG DoGetGridDefCellBgColor() override;
    void DoSetGridDefCellBgColor(LONG newValue) override;
    LONG DoGetGridDefSelBgColor() override;
    void DoSetGridDefSelBgColor(LONG newValue) override;
    LONG DoGetGridDefSelBorderColor() override;
    void DoSetGridDefSelBorderColor(LONG newValue) override;
    // Takes each channel as a SHORT from the automation layer and answers the combined colour as a
    // LONG, the same type the colour setters above accept.
    LONG DoGridRGB(SHORT nRed, SHORT nGreen, SHORT nBlue) override;
    CString DoGridGetOCXVersion() override;
    void DoAboutBox() override;

    // ---- clipboard, edit commands, dragging and the context menu
    // (KivoSheetClipboardMembers.cpp) -----------------------------------------
    void DoGridCopy() override;
    void DoGridCut() override;
    void DoGridPaste() override;
    // The flag setters in this group take a SHORT while their getters answer an int. A value the
    // host stores therefore comes back unchanged as long as it fits in a SHORT.
    void DoGridSetPasteFlags(SHORT iFlags) override;
    int DoGridGetPasteFlags() override;
    void DoGridSetAllowDragAndDrop(SHORT iAllow) override;
    int DoGridGetAllowDragAndDrop() override;
    void DoGridSetAllowCopy(SHORT bAllow) override;
    int DoGridGetAllowCopy() override;
    void DoGridSetAllowCut(SHORT bAllow) override;
    int DoGridGetAllowCut() override;
    void DoGridSetAllowPaste(SHORT bAllow) override;
    int DoGridGetAllowPaste() override;
    // Adds an entry to the grid's context menu. The style, identifier and text are passed straight
    // through, and the int result is the member's answer to the host.
    int DoGridAddPopuMenu(LONG nMenuStyle, LONG nMenuID, const CString& strMenuText) override;

    // ---- the Row and Column families (KivoSheetRowColumnMembers.cpp) ------
    // The sheet's size and fixed lines.
    BOOL DoRowSetCount(LONG nRows) override;
    LONG DoRowGetCount() override;
    BOOL DoRowSetFixedCount(LONG nFixedRows) override;
    LONG DoRowGetFixedCount() override;
    BOOL DoColumnSetCount(LONG nCols) override;
    LONG DoColumnGetCount() override;
    BOOL DoColumnSetFixedCount(LONG nFixedCols) override;
    LONG DoColumnGetFixedCount() override;
    // Sizes, selection and scrolling to a line.
    BOOL DoRowSetHeight(LONG nRow, LONG nHeight) override;
    LONG DoRowGetHeight(LONG nRow) override;
    BOOL DoColumnSetWidth(LONG nCol, LONG nWidth) override;
    LONG DoColumnGetWidth(LONG nCol) override;
    BOOL DoRowSelect(LONG nRow) override;
    BOOL DoColumnSelect(LONG nCol) override;
    BOOL DoRowSetTop(LONG nRow) override;
    BOOL DoColumnSetLeft(LONG nCol) override;
    LONG DoRowGetTop() override;
    LONG DoColumnGetLeft() override;
    // Insertion and deletion.
    BOOL DoRowInsert(LONG nRow, LONG nCount, SHORT bAfter) override;
    BOOL DoColumnInsert(LONG nCol, LONG nCount, SHORT bRight) override;
    LONG DoRowDelete(LONG nRow, LONG nCount) override;
    LONG DoColumnDelete(LONG nCol, LONG nCount) override;
    // Whole-line colours.
    BOOL DoRowSetTextColor(LONG nRow, LONG crColor) override;
    BOOL DoRowSetBackColor(LONG nRow, LONG crColor) override;
    LONG DoRowGetBackColor(LONG nRow) override;
    LONG DoRowGetTextColor(LONG nRow) override;
    BOOL DoColumnSetTextColor(LONG nCol, LONG crColor) override;
    BOOL DoColumnSetBackColor(LONG nCol, LONG crColor) override;
    LONG DoColumnGetTextColor(LONG nCol) override;
    LONG DoColumnGetBackColor(LONG nCol) override;
    // Hiding.
    int DoRowSetHide(LONG nRow, SHORT bHide) override;
    int DoRowIsHide(LONG nRow) override;
    int DoColumnSetHide(LONG nCol, SHORT bHide) override;
    int DoColumnIsHide(LONG nCol) override;
    // Settings, fixed lines, marks and dragged sizes.
    void DoRowSetRefFlags(SHORT iRefFlags) override;
    int DoRowGetRefFlags() override;
    void DoColumnSetRefFlags(SHORT iRefFlags) override;
    int DoColumnGetRefFlags() override;
    // ToFixed takes a count of lines, while ResetFixed takes no argument. The fixed-line count
    // setters above (DoRowSetFixedCount, DoColumnSetFixedCount) are a separate route to the same
    // kind of setting.
    int DoRowToFixed(LONG nCount) override;
    int DoColumnToFixed(LONG nCount) override;
    int DoRowResetFixed() override;
    int DoColumnResetFixed() override;
    // Takes a column index and answers text, the reverse direction of the mark-based lookups
    // elsewhere in the member set.
    CString DoColumnIdToMark(LONG nColIndex) override;
    LONG DoColumnGetDragWidth() override;
    LONG DoRowGetDragHeight() override;

    // ---- file, string and export members (KivoSheetFileMembers.cpp) ----
    LONG DoGridOpenFile(const CString& strFileName, const CString& strPwd) override;
    LONG DoGridSaveFile(const CString& strFileName, const CString& strPwd) override;
    LONG DoGridSaveCSVFile(const CString& strFileName) override;
    LONG DoGridOpenCSVFile(const CString& strFileName) override;
    int DoGridSaveExcelFile(const CString& strFileName, const CString& strPwd) override;
    int DoGridSaveExcelFileForOle(const CString& strFileName, const CString& strPwd) override;
    int DoGridImportExcelFileForOle(const CString& strFileName, const CString& strPwd, LONG nSheetIndex) override;
    LONG DoGridOpenRemoteFile(const CString& strUrl, const CString& strPwd) override;
    int DoGridSaveRemoteFile(const CString& strUrl, const CString& strPwd, const CString& strSaveAsName) override;
    int DoGridOpenTemplate(const CString& strFileName, const CString& strPwd) override;
    // Both forms take only a password and produce the sheet as text. The To form writes into a
    // CWideTextTarget the caller supplies and answers success as a BOOL, instead of returning one
    // CString.
    CString DoGridSaveBase64String(const CString& strPwd) override;
    BOOL DoGridSaveBase64StringTo(const CString& strPwd, CWideTextTarget& target) override;
    int DoGridOpenBase64String(const CString& strBase64, const CString& strPwd) override;
    // The SHORT flags, the filter text and the default file name go to the dialog; the chosen path
    // comes back as the CString result.
    CString DoGridShowDialog(SHORT iFlags, const CString& strFilter, const CString& strDefFileName) override;
    CString DoGridSaveCSVString() override;

    // ---- printing and print preview (KivoSheetPrintMembers.cpp) ----
    BOOL DoPRTPrint() override;
    BOOL DoPRTPreview() override;
    BOOL DoPRTPageSetup() override;
    BOOL DoPRTSetPrinterName(const CString& strPrinterName) override;
    CString DoPRTGetPrinterName() override;
    BOOL DoPRTUseDefalutPrinter(SHORT bDefalut) override;
    BOOL DoPRTIsUseDefalutPrinter() override;
    BOOL DoPRTIsPrinterExist(const CString& strPrinterName) override;
    BOOL DoPRTSetPaper(SHORT nPaperIndex) override;
    int DoPRTGetPaper() override;
    BOOL DoPRTSetOrientation(SHORT nOrientation) override;
    int DoPRTGetOrientation() override;
    BOOL DoPRTSetCopies(SHORT nCopies) override;
    int DoPRTGetCopies() override;
    BOOL DoPRTSetCollate(SHORT bCollate) override;
    BOOL DoPRTGetCollate() override;
    BOOL DoPRTSetPrintFixedCol(SHORT bPrint) override;
    BOOL DoPRTGetPrintFixedCol() override;
    BOOL DoPRTSetPrintFixedRow(SHORT bPrint) override;
    BOOL DoPRTGetPrintFixedRow() override;
    BOOL DoPRTSetPrintVirtualLine(SHORT bPrint) override;
    BOOL DoPRTGetPrintVirtualLine() override;
    BOOL DoPRTSetHeaderLeft(const CString& strLeft) override;
    CString DoPRTGetHeaderLeft() override;
    BOOL DoPRTSetHeaderCenter(const CString& strCenter) override;
    CString DoPRTGetHeaderCenter() override;
    BOOL DoPRTSetHeaderRight(const CString& strRight) override;
    CString DoPRTGetHeaderRight() override;
    BOOL DoPRTSetFooterLeft(const CString& strLeft) override;
    CString DoPRTGetFooterLeft() override;
    BOOL DoPRTSetFooterCenter(const CString& strCenter) override;
    CString DoPRTGetFooterCenter() override;
    BOOL DoPRTSetFooterRight(const CString& strRight) override;
    CString DoPRTGetFooterRight() override;
    void DoPRTSetPreviewWndTitle(const CString& strTitle) override;
    CString DoPRTGetPreviewWndTitle() override;
    int DoPRTPopupPreview() override;
    void DoPRTSetHideViewBar(SHORT bHide) override;
    int DoPRTGetHideViewBar() override;
    int DoPRTCloseView() override;
    void DoPRTSetHeaderFont(SHORT iPos, const CString& strFontXml) override;
    CString DoPRTGetHeaderFont(SHORT iPos) override;
    void DoPRTSetFooterFont(SHORT iPos, const CString& strFontXml) override;
    CString DoPRTGetFooterFont(SHORT iPos) override;
    int DoPRTSetUserPaper(LONG nWidth, LONG nLength) override;
    int DoPRTSetRepeatRange(const CString& strRange, LONG nFlags) override;
    CString DoPRTGetRepeatRange(LONG nFlags) override;
    // Unlike the other getters here, the paper size comes back through the two reference
    // arguments, and the int is the member's own return value.
    int DoPRTGetUserPaper(LONG& nWidth, LONG& nLength) override;


    // ---- the Grid family (KivoSheetGridMembers.cpp) --------------------------
    void DoGridClearSelection() override;
    BOOL DoGridSetSelectRange(LONG nMinRow, LONG nMinCol, LONG nMaxRow, LONG nMaxCol) override;
    BOOL DoGridSetSelectMode(LONG nMode) override;
    LONG DoGridGetSelectMode() override;
    LONG DoGridGetSelectedCount() override;
    BOOL DoGridGetSelectedCell(LONG nIndex, LONG& nSelectedRow, LONG& nSelectedCol) override;
    BOOL DoGridGetSelectRange(LONG& nStartRow, LONG& nStartCol, LONG& nEndRow, LONG& nEndCol) override;
    void DoGridSelectAllCells() override;
    BOOL DoGridSelectCol(LONG nCol) override;
    BOOL DoGridSelectRow(LONG nRow) override;
    int DoGridGetCurSelectType() override;
    BOOL DoGridRangeIsValid(LONG nStartRow, LONG nStartCol, LONG nEndRow, LONG nEndCol) override;
    void DoGridSetFocus() override;
    BOOL DoGridSetCellEdit(LONG nRow, LONG nCol) override;
    BOOL DoGridEndCellEdit() override;
    // The visible range and the top-left cell come back through reference arguments, so their
    // values are meaningful only when the BOOL result reports success.
    BOOL DoGridGetVisibleRange(LONG& nTopRow, LONG& nLeftCol, LONG& nBottomRow, LONG& nRightCol) override;
    BOOL DoGridGetTopLeft(LONG& nRow, LONG& nCol) override;
    BOOL DoGridSetTopLeft(LONG nRow, LONG nCol) override;
    BOOL DoGridAutoSizeAll() override;
    BOOL DoGridAutoSizeRow(LONG nRow) override;
    BOOL DoGridAutoSizeRows() override;
    BOOL DoGridAutoSizeCol(LONG nCol) override;
    BOOL DoGridAutoSizeCols() override;
    // The range's pixel size comes back through nWidth and nHeight; the int answer is separate
    // from those outputs.
    int DoGridGetRangeSize(LONG nStartRow, LONG nStartCol, LONG nEndRow, LONG nEndCol, LONG& nWidth, LONG& nHeight) override;
    void DoGridSetAllowAutoSizeRow(SHORT bAutoSize) override;
    int DoGridGetAllowAutoSizeRow() override;
    int DoGridSetRowResize(SHORT bResize) override;
    int DoGridGetRowResize() override;
    int DoGridSetColumnResize(SHORT bResize) override;
    int DoGridGetColumnResize() override;
    BOOL DoGridMergeCells(LONG nStartRow, LONG nStartCol, LONG nEndRow, LONG nEndCol) override;
    BOOL DoGridUnMergeCells(LONG nStartRow, LONG nStartCol, LONG nEndRow, LONG nEndCol) override;
    BOOL DoGridUnMergeCellsEx(LONG nMergedRow, LONG nMergedCol) override;
    // bAsc chooses the direction for one column. DoGridSetColumnSortType sets, per column, whether
    // sorting is numeric, which header-click sorting (DoGridSetClickHeaderSort) also goes through.
    BOOL DoGridSortColumn(LONG nCol, SHORT bAsc) override;
    int DoGridSetClickHeaderSort(SHORT bSort) override;
    int DoGridGetClickHeaderSort() override;
    BOOL DoGridSetColumnSortType(LONG nColIndex, SHORT bNumSort) override;
    // The delete and clear members answer a LONG rather than a BOOL, and the range forms take the
    // same inclusive four corners as the selection members.
    LONG DoGridDeleteAllCells() override;
    LONG DoGridClearAllDatas() override;
    LONG DoGridClearRangeDatas(LONG nStartRow, LONG nStartCol, LONG nEndRow, LONG nEndCol) override;
    LONG DoGridClearRangeContent(LONG nStartRow, LONG nStartCol, LONG nEndRow, LONG nEndCol) override;
    BOOL DoGridSetBackColor(LONG crBack) override;
    LONG DoGridGetBackColor() override;
    BOOL DoGridSetFixedBkColor(LONG crColor) override;
    BOOL DoGridSetFixedTextColor(LONG crColor) override;
    LONG DoGridGetFixedBkColor() override;
    LONG DoGridGetFixedTextColor() override;
    BOOL DoGridSetTextColor(LONG crColor) override;
    BOOL DoGridSetTextBkColor(LONG crColor) override;
    LONG DoGridGetTextColor() override;
    LONG DoGridGetTextBkColor() override;
    void DoGridSetSelBkColor(LONG crBkColor) override;
    LONG DoGridGetSelBkColor() override;
    BOOL DoGridSetVirtualLineColor(LONG crColor) override;
    LONG DoGridGetVirtualLineColor() override;
    BOOL DoGridSetVirtualLineShowStyle(LONG nShowStyle) override;
    LONG DoGridGetVirtualLineShowStyle() override;
    void DoGridSetFixedLineColor(LONG crLineColor) override;
    LONG DoGridGetFixedLineColor() override;
    void DoGridSetFixedSelLineColor(LONG crLineColor) override;
    LONG DoGridGetFixedSelLineColor() override;
    void DoGridSetFixedColBgColor(LONG crColor) override;
    LONG DoGridGetFixedColBgColor() override;
    void DoGridSetFixedColSelColor(LONG crColor) override;
    LONG DoGridGetFixedColSelColor() override;
    // Odd and even row background colours are set and cancelled independently.
    // DoGridGetRowOddSetting and DoGridGetRowEvenSetting report whether each is in force, and
    // DoGridResetRowOddEvenBkColor reapplies them from nStartRow.
    void DoGridSetRowOddBkColor(LONG clColor) override;
    void DoGridSetRowEvenBkColor(LONG clColor) override;
    void DoGridCancelRowOddBkColor() override;
    void DoGridCancelRowEvenBkColor() override;
    BOOL DoGridGetRowOddSetting() override;
    BOOL DoGridGetRowEvenSetting() override;
    void DoGridResetRowOddEvenBkColor(LONG nStartRow) override;
    void DoGridRefresh() override;
    int DoGridSetDisplayStyle(SHORT b3DStyle) override;
    int DoGridGetDisplayStyle() override;
    void DoGridSetDisplayMode(LONG nMode) override;
    LONG DoGridGetDisplayMode() override;
    void DoGridSetAllowDraw(SHORT bDraw) override;
    int DoGridGetAllowDraw() override;
    void DoGridSetDrawTopLeftMost(SHORT bDraw) override;
    int DoGridGetDrawTopLeftMost() override;
    void DoGridSetDrawFreezeLine(SHORT iDraw) override;
    int DoGridGetDrawFreezeLine() override;
    void DoGridSetDrawFreezeBlankLine(SHORT iDraw) override;
    int DoGridGetDrawFreezeBlankLine() override;
    void DoGridSetSelBoxLineWidth(SHORT iWidth) override;
    int DoGridGetSelBoxLineWidth() override;
    int DoGridSetDrawNumZero(SHORT bDraw) override;
    int DoGridGetDrawNumZero() override;
    LONG DoGridSetSkinDir(const CString& strSkinDir) override;
    CString DoGridGetSkinDir() override;
    int DoGridSetFreezeTopRows(LONG nRows) override;
    LONG DoGridGetFreezeTopRows() override;
    int DoGridSetFreezeLeftCols(LONG nCols) override;
    LONG DoGridGetFreezeLeftCols() override;
    int DoGridSetFreezeBottomRows(LONG nRows) override;
    LONG DoGridGetFreezeBottomRows() override;
    int DoGridSetFreezeRightCols(LONG nCols) override;
    LONG DoGridGetFreezeRightCols() override;
    void DoGridSetEnterDirection(SHORT iDown) override;
    int DoGridGetEnterDirection() override;
    void DoGridSetSaveExcelFlags(SHORT iFlags) override;
    int DoGridGetSaveExcelFlags() override;
    void DoGridSetAllowDragCol(SHORT bCanDrag) override;
    int DoGridGetAllowDragCol() override;
    void DoGridSetAllowDragRow(SHORT bCanDrag) override;
    int DoGridGetAllowDragRow() override;
    // Images are added either from a path or from a byte stream whose size travels as its own
    // argument. Both answer a LONG, which DoCellSetImage later takes as nImgIndex.
    LONG DoGridAddImage(const CString& strImgPath) override;
    LONG DoGridGetImageCount() override;
    LONG DoGridGetImageIndex(LONG nIndex) override;
    LONG DoGridDeleteImage(LONG nImgIndex) override;
    LONG DoGridAddImageEx(const CDispBytes& Stream, LONG nStreamSize) override;
    // Takes the settings object as a raw CKivoObject pointer but hands it out as a CKivoObjectPtr.
    // Objects coming in are borrowed for the call, and objects going out are held by the smart
    // pointer.
    void DoGridSetDefautSetting(CKivoObject* pGDS) override;
    CKivoObjectPtr DoGridGetDefaultSetting() override;
    void DoGridSetDefCellBorder(SHORT iPos, SHORT iLineStyle, SHORT iLineWidth, LONG crLineColor) override;
    CKivoObjectPtr DoGridGetRangeObject(LONG nStartRow, LONG nStartCol, LONG nEndRow, LONG nEndCol) override;
    // The target device context arrives from the automation layer as a LONG handle value. The four
    // position and size values place the drawing, and the inclusive cell range says what is drawn;
    // bZoom is passed on as a SHORT flag.
    BOOL DoGridDrawToBmp(LONG hDC, LONG nLeft, LONG nTop, LONG nWidth, LONG nHeight, LONG nStartRow, LONG nStartCol, LONG nEndRow, LONG nEndCol, SHORT bZoom) override;

    // The members that hand out and take automation objects
    // (KivoSheetObjectMembers.cpp).
    CKivoObjectPtr DoRowGetObject(LONG nRowIndex) override;
    CKivoObjectPtr DoColumnGetObject(LONG nColIndex) override;
    int DoCellSetTextFontEx(LONG nRow, LONG nCol, CKivoObject* Font) override;
    CKivoObjectPtr DoCellGetTextFontEx(LONG nRow, LONG nCol) override;
    int DoCellSetControlEx(LONG nRow, LONG nCol, CKivoObject* Control) override;
    CKivoObjectPtr DoCellGetControlEx(LONG nRow, LONG nCol) override;

    // The rich-text members (KivoSheetRichTextMembers.cpp): the member table
    // forwards most of them to the locked cell's operation of the same name;
    // these have their own behaviour.
    CGridCellBase* DispatchRichTextCell() override;
    BOOL DoSELockContent(LONG nRow, LONG nCol) override;
    BOOL DoSEUnlockContent() override;
    BOOL DoSECharGetBgColor(LONG& clColor) override;
    BOOL DoSECharGetBgColorEx(LONG nStartChar, LONG nEndChar, LONG& clColor) override;
    // The text comes back through the CString reference, while the LONG is the member's answer.
    // The Ex forms narrow the read to a paragraph or character range given by start and end.
    LONG DoSEParaGetContentEx(LONG nStartPara, LONG nEndPara, CString& lpszBuffer) override;
    LONG DoSEParaGetContent(CString& lpszBuffer) override;
    LONG DoSECharGetSelText(CString& lpszBuffer) override;
    LONG DoSECharGetSelTextEx(LONG nStartChar, LONG nEndChar, CString& lpszBuffer) override;

    // The bind members (KivoSheetBindMembers.cpp).
    CKivoObjectPtr DoDBAddBind(const CString& strBindName) override;
    CKivoObjectPtr DoDBGetBind(const CString& strBindName) override;
    LONG DoDBSetBind(const CString& strBindName, CKivoObject* pBind) override;
    CKivoObjectPtr DoDBGetBindEx(LONG nIndex) override;
    LONG DoDBSetBindEx(LONG nIndex, CKivoObject* pBind) override;
    LONG DoDBDelBind(const CString& strBindName) override;
    LONG DoDBDelBindEx(LONG nIndex) override;
    LONG DoDBGetBindCount() override;
    LONG DoDBDeleteAllBind() override;
    LONG DoDBFillAllBindData() override;
    LONG DoDBFindBind(const CString& strBindName) override;
    CKivoObjectPtr DoDBGetBindField(const CString& strBindName, LONG nRow, LONG nCol) override;

    // The tree members (KivoSheetTreeMembers.cpp).
    // Connection and data-set members (KivoSheetDatabaseMembers.cpp).
    LONG DoDBDelConnection(const CString& strConnName) override;
    LONG DoDBFindConnection(const CString& strConnName) override;
    LONG DoDBGetConnectionCount() override;
    LONG DoDBOpenAllConnection() override;
    LONG DoDBCloseAllConnection() override;
    CKivoObjectPtr DoDBAddConnection(const CString& strConnName) override;
    CKivoObjectPtr DoDBGetConnection(const CString& strConnName) override;
    CKivoObjectPtr DoDBGetConnectionEx(LONG nIndex) override;
    int DoDBSetConnectionString(const CString& strConnName, const CString& strConnString) override;
    int DoDBSetDSSql(const CString& strConnName, const CString& strDSName, const CString& strSql) override;
    int DoDBFillData() override;
    CKivoObjectPtr DoDBGetDataSet(const CString& strConnName, const CString& strDSName) override;

    // The formula members (KivoSheetFormulaMembers.cpp).
    LONG DoFormulaAddUserFun(const CString& sFunName, SHORT iCategory) override;
    LONG DoFormulaGetUserFunCount() override;
    // This is the index-based counterpart of DoFormulaGetUserFunCount; the name and category come
    // back through the references. DoFormulaGetSysFun does the same for built-in functions.
    int DoFormulaGetUserFun(LONG nIndex, CString& sFunName, SHORT& iCategory) override;
    LONG DoFormulaGetSysFunCount() override;
    int DoFormulaGetSysFun(LONG nIndex, CString& sFunName, SHORT& iCategory) override;
    int DoFormulaCalcCell(LONG nRow, LONG nCol) override;
    LONG DoFormulaCalcAll() override;
    LONG DoFormulaGetUserConstCount() override;
    LONG DoFormulaGetSysConstCount() override;
    int DoFormulaGetSysConst(LONG nIndex, CString& sConstName, double& dbValue) override;
    int DoFormulaGetUserConst(float nIndex, CString& sConstName, double& dbValue) override;
    int DoFormulaAddUserConst(const CString& sConstName, double dbValue) override;
    int DoFormulaSetUserConst(const CString& sConstName, double dbValue) override;
    CString DoFormulaGetLastError() override;

    // Trees are addressed either by position among all trees (DoGridGetTree) or by the row and
    // column where one starts (DoGridGetTreeEx, DoGridDeleteTree). The column-tree members below
    // also key on a starting row and column.
    CKivoObjectPtr DoGridAddTree(LONG nTreeRow, LONG nTreeCol) override;
    CKivoObjectPtr DoGridGetTree(LONG nIndex) override;
    LONG DoGridGetTreeCount() override;
    LONG DoGridGetColumnTreeCount() override;
    int DoGridDeleteTree(LONG nTreeRow, LONG nTreeCol) override;
    CKivoObjectPtr DoGridGetTreeEx(LONG nTreeRow, LONG nTreeCol) override;
    BOOL DoGridGetColumnTreeStart(LONG nIndex, LONG& nStartRow, LONG& nStartCol) override;
    // Column trees are edited in two ways: whole, as XML through DoColumnSetControlTree, or one
    // attribute at a time by name. DoColumnDelControlTreeProperty removes a single attribute,
    // while DoColumnDelControlTree drops the tree.
    BOOL DoColumnSetControlTreeProperty(LONG nStartRow, LONG nStartCol, const CString& strAttName,
                                        const CString& strAttValue) override;
    BOOL DoColumnSetControlTree(LONG nStartRow, LONG nStartCol, const CString& strXml) override;
    CString DoColumnGetControlTree(LONG nStartRow, LONG nStartCol) override;
    BOOL DoColumnDelControlTreeProperty(LONG nStartRow, LONG nStartCol, const CString& strAttName) override;
    BOOL DoColumnDelControlTree(LONG nStartRow, LONG nStartCol) override;
    CString DoColumnGetControlTreeProperty(LONG nStartRow, LONG nStartCol, const CString& strAttName) override;

    // The Cell family (KivoSheetCellMembers.cpp).
    BOOL DoCellSetValue(LONG nRow, LONG nCol, const CString& strValue) override;
    BOOL DoCellSetValueEx(LONG nRow, LONG nCol, double dbValue) override;
    CString DoCellGetValue(LONG nRow, LONG nCol) override;
    double DoCellGetValueEx(LONG nRow, LONG nCol) override;
    BOOL DoCellSetBackColor(LONG nRow, LONG nCol, LONG clColor) override;
    LONG DoCellGetBackColor(LONG nRow, LONG nCol) override;
    BOOL DoCellSetTextColor(LONG nRow, LONG nCol, LONG clColor) override;
    LONG DoCellGetTextColor(LONG nRow, LONG nCol) override;
    // Fonts, formats and controls follow the same scheme: a whole XML string through Set/Get, or
    // one named property through SetProperty, GetProperty and DelProperty.
    BOOL DoCellSetTextFont(LONG nRow, LONG nCol, const CString& strXmlFont) override;
    int DoCellSetTextFontProperty(LONG nRow, LONG nCol, const CString& strPropertyName,
                                  const CString& strPropertyValue) override;
    BOOL DoCellDelTextFontProperty(LONG nRow, LONG nCol, const CString& strPropertyName) override;
    CString DoCellGetTextFontProperty(LONG nRow, LONG nCol, const CString& strPropertyName) override;
    CString DoCellGetTextFont(LONG nRow, LONG nCol) override;
    BOOL DoCellSetTextFormat(LONG nRow, LONG nCol, const CString& strXmlFormat) override;
    CString DoCellGetTextFormat(LONG nRow, LONG nCol) override;
    int DoCellSetTextFormatProperty(LONG nRow, LONG nCol, const CString& strPropertyName,
                                    const CString& strPropertyValue) override;
    BOOL DoCellDelTextFormatProperty(LONG nRow, LONG nCol, const CString& strAttName) override;
    CString DoCellGetTextFormatProperty(LONG nRow, LONG nCol, const CString& strAttName) override;
    BOOL DoCellSetTipText(LONG nRow, LONG nCol, const CString& strTipText) override;
    CString DoCellGetTipText(LONG nRow, LONG nCol) override;
    CString DoCellGetCurrentTipText(LONG nRow, LONG nCol) override;
    BOOL DoCellSetDisplayTip(LONG nRow, LONG nCol, SHORT bTip) override;
    BOOL DoCellIsDisplayTip(LONG nRow, LONG nCol) override;
    BOOL DoCellSetMemo(LONG nRow, LONG nCol, const CString& strMemo) override;
    CString DoCellGetMemo(LONG nRow, LONG nCol) override;
    BOOL DoCellSetId(LONG nRow, LONG nCol, const CString& strId) override;
    CString DoCellGetId(LONG nRow, LONG nCol) override;
    BOOL DoCellGetMarkFromId(const CString& strId, LONG& nRow, LONG& nCol) override;
    BOOL DoCellSetReadOnly(LONG nRow, LONG nCol, SHORT bReadOnly) override;
    BOOL DoCellIsReadOnly(LONG nRow, LONG nCol) override;
    BOOL DoCellIsDisplayEllipsis(LONG nRow, LONG nCol) override;
    BOOL DoCellSetDisplayEllipsis(LONG nRow, LONG nCol, SHORT bEllipsis) override;
    BOOL DoCellSetHide(LONG nRow, LONG nCol, SHORT bHide) override;
    BOOL DoCellIsHide(LONG nRow, LONG nCol) override;
    BOOL DoCellSetSelBackColor(LONG nRow, LONG nCol, LONG clSelColor) override;
    LONG DoCellGetSelBackColor(LONG nRow, LONG nCol) override;
    BOOL DoCellSetInputType(LONG nRow, LONG nCol, LONG nType) override;
    LONG DoCellGetInputType(LONG nRow, LONG nCol) override;
    // The limit is stored with an on/off SHORT and both bounds. The getter answers only the
    // bounds, through references, so whether the limit is on is not part of its output.
    BOOL DoCellSetInputLimit(LONG nRow, LONG nCol, SHORT bLimit, double dbMin, double dbMax) override;
    BOOL DoCellGetInputLimit(LONG nRow, LONG nCol, double& dbMin, double& dbMax) override;
    BOOL DoCellSetControlType(LONG nRow, LONG nCol, LONG nCtlType) override;
    LONG DoCellGetControlType(LONG nRow, LONG nCol) override;
    BOOL DoCellSetControl(LONG nRow, LONG nCol, const CString& strCtlXml) override;
    CString DoCellGetControl(LONG nRow, LONG nCol) override;
    BOOL DoCellSetControlProperty(LONG nRow, LONG nCol, const CString& strAttName,
                                  const CString& strAttValue) override;
    CString DoCellGetControlProperty(LONG nRow, LONG nCol, const CString& strAttName) override;
    BOOL DoCellDelControlProperty(LONG nRow, LONG nCol, const CString& strAttName) override;
    BOOL DoCellSetFocus(LONG nRow, LONG nCol) override;
    BOOL DoCellGetFocus(LONG& nRow, LONG& nCol) override;
    BOOL DoCellGetRect(LONG nRow, LONG nCol, LONG& nLeft, LONG& nTop, LONG& nRight, LONG& nBottom) override;
    BOOL DoCellIsMerged(LONG nRow, LONG nCol) override;
    BOOL DoCellIsSelected(LONG nRow, LONG nCol) override;
    BOOL DoCellIsModified(LONG nRow, LONG nCol) override;
    BOOL DoCellGetMergeRange(LONG nRow, LONG nCol, LONG& nMgStartRow, LONG& nMgStartCol, LONG& nMgEndRow,
                             LONG& nMgEndCol) override;
    BOOL DoCellIsEditing(LONG nRow, LONG nCol) override;
    BOOL DoCellIsFixed(LONG nRow, LONG nCol) override;
    LONG DoCellGetMergeHeight(LONG nRow, LONG nCol) override;
    LONG DoCellGetMergeWidth(LONG nRow, LONG nCol) override;
    // The setter takes nBorderFlags and applies one style, colour and width to what they name. The
    // getter takes a single nBorderFlag and answers that border's style, colour and width through
    // references. DoCellGetBorderFlags reports the flags as a LONG.
    BOOL DoCellSetBorder(LONG nRow, LONG nCol, LONG nBorderFlags, LONG nLineStyle, LONG crLineColor,
                         LONG nLineWidth) override;
    BOOL DoCellGetBorder(LONG nRow, LONG nCol, LONG nBorderFlag, LONG& nLineStyle, LONG& crLineColor,
                         LONG& nLineWidth) override;
    LONG DoCellGetBorderFlags(LONG nRow, LONG nCol) override;
    BOOL DoCellSetTextWrap(LONG nRow, LONG nCol, SHORT bWrap) override;
    int DoCellIsTextWrap(LONG nRow, LONG nCol) override;
    BOOL DoCellSetAlign(LONG nRow, LONG nCol, LONG nAlign) override;
    LONG DoCellGetAlign(LONG nRow, LONG nCol) override;
    BOOL DoCellIsValid(LONG nRow, LONG nCol) override;
    BOOL DoCellSetDateType(LONG nRow, LONG nCol, LONG nType) override;
    LONG DoCellGetDataType(LONG nRow, LONG nCol) override;
    BOOL DoCellDelBorder(LONG nRow, LONG nCol, LONG nBorderFlags) override;
    BOOL DoCellGetFromId(const CString& strId, LONG& nRow, LONG& nCol) override;
    int DoCellSetFormula(LONG nRow, LONG nCol, const CString& strFormula) override;
    CString DoCellGetFormula(LONG nRow, LONG nCol) override;
    int DoCellSetImage(LONG nRow, LONG nCol, LONG nImgIndex) override;
    LONG DoCellGetImage(LONG nRow, LONG nCol) override;
    // Item data travels as a LONG both ways, so only LONG-sized values round-trip.
    void DoCellSetItemData(LONG nRow, LONG nCol, LONG pData) override;
    LONG DoCellGetItemData(LONG nRow, LONG nCol) override;
    CString DoCellGetValueEx2(LONG nRow, LONG nCol) override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnPaint() override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) override;

private:
    // CEventContext
    void CellFromPoint(POINT clientPoint, LONG& row, LONG& col) override;
    void ClientToScreenPoint(POINT& point) override;
    // Answers true when it filled lines for this message, so the caller knows whether lines holds
    // anything for the event.
    bool TakeEventLines(UINT message, WPARAM wParam, LPARAM lParam, GridEventLines& lines) override;

    // A missing host counts as user mode. For example, with m_host null this answers true without
    // a call; with a host set, the host's own answer decides.
    bool IsUserMode() const { return m_host == nullptr || m_host->IsUserMode(); }
    void SetModified();
    // Both this lookup and Engine check m_grid on every call, so once m_grid is empty they answer
    // null rather than a pointer into a freed port.
    CWnd* GridWindow() { return m_grid ? m_grid->GetGridWindow() : nullptr; }
    // The grid engine the members drive; NULL without one (every member then
    // answers its failure value).
    CGridCtrl* Engine() { return m_grid ? m_grid->GetGridCtrl() : nullptr; }

    // Declared before m_liveness, and members are destroyed in reverse order of declaration. The
    // liveness flag is therefore released before the grid port is deleted; swapping these two
    // fields would let a weak holder still lock the flag while the grid is being torn down.
    std::unique_ptr<CGridPort> m_grid;
    // Held by the control alone and let go first when it is destroyed: the
    // automation objects it handed out keep it weakly (CGridLink) and stop
    // touching the grid from then on.
    std::shared_ptr<bool> m_liveness = std::make_shared<bool>(true);
    // Starts FALSE for each new control.
    BOOL m_bDefaultsApplied = FALSE;
    // Set only through SetHost; null means no host, which IsUserMode handles by answering true.
    CKivoSheetHost* m_host = nullptr;
    // The events object is declared last, so it is destroyed first, before the host pointer, the
    // liveness flag and the grid port.
    CKivoSheetEvents m_events;
};
