// Templates on a web server: downloaded with a GET into the internet cache
// folder and opened, or saved and uploaded with a POST.
//
// A download counts only with status 200, at most kMaxTemplateDownloadBytes
// and, when the server declared a length, exactly that many bytes, within
// the time-outs and redirect limit of platform/Http.h; it is written under a
// temporary name and moved into place once complete, so nothing partial is
// ever left behind. A download never replaces or removes a file it did not
// write.
// The upload sends the template's bytes as they are (no multipart framing)
// under the multipart content type older servers of this system expect, with
// the file name as the query key "kivouploadfilename" (percent-encoded byte by
// byte). Its reply counts by its status alone; the body is not read.
#pragma once

#include "base/CString.h"
#include "base/WinTypes.h"

class CGridCtrl;

// The longest template a download takes: 64 MiB. Templates of real sheets,
// pictures included, run to a few MiB; the reply is held in memory while it
// arrives, then written and read back as a sheet, so a bound well above any
// real template keeps a hostile or broken server from exhausting the host
// process (a 32-bit one above all). A longer reply fails the download.
const long long kMaxTemplateDownloadBytes = 64LL * 1024 * 1024;

// 0 on success, -1 on any failure (the local file then untouched).
short DownloadToFile(LPCTSTR szUrl, LPCTSTR szLocalPath);
// The local name a URL is downloaded to: the text after the last "/" before
// the first "?" ("name.kvx" appended when a query follows), with every
// character that could leave the folder or that a file name cannot hold
// (a lead byte without its trail byte included) replaced by "_"; "" when the
// URL has no "/" after its first character, or the name would be empty or a
// reserved device name ("NUL", "con.kvx", "COM1" ...).
CString RemoteTemplateFileName(LPCTSTR szUrl);
// Downloads the URL into the internet cache folder and opens it
// (OpenTemplateFile); 0 for an empty or unusable URL or a failed download,
// the sheet then unchanged. The download takes the URL's name
// (RemoteTemplateFileName) when no file has it, else the first free numbered
// name ("sheet[1].kvx", "sheet[2].kvx" ...); a file there that holds exactly
// the downloaded bytes is opened as it is. A download that this call wrote
// and that does not open is removed; no other file is ever replaced or
// removed.
int OpenRemoteFile(CGridCtrl& grid, LPCTSTR szUrl, LPCTSTR szPassword);
// 1 (status 200), the HTTP status for another reply, 0 when the URL cannot
// be split, the local file cannot be read or is empty (nothing sent), or no
// reply arrived. The Host header names the port when it is not the scheme's
// own (80 for http, 443 for https).
short UploadFile(CGridCtrl& grid, LPCTSTR szUrl, LPCTSTR szLocalPath, LPCTSTR szUploadName);
// Uploads the bytes a template save with the password would write, taken
// from memory (no temporary file); the upload's result, or -1 when the
// template cannot be made.
short SaveRemoteFile(CGridCtrl& grid, LPCTSTR szUrl, LPCTSTR szPassword, LPCTSTR szUploadName);
// "%XX" for every byte but letters, digits and "-._~".
CString PercentEncode(LPCTSTR szText);
