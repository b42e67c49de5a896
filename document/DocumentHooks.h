// Gives the grid its preview windows and its page set-up dialog
// (grid/GridPreviewHooks.h): CKivoPreviewCtrl inside the grid or in a
// CPreviewHostDlg, and CPageSetupDlg over the grid's print settings. Call it
// once at start-up, before the first preview (calling it again does no harm).
#pragma once

void InstallDocumentHooks();
