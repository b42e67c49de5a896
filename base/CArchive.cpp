// CArchive: little-endian values and strings over a CFile, failures as status.
#include "base/CArchive.h"

#include "base/Cp936.h"

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

// Buffering is on only when nMode has bBuffered, and lpBuf is ignored: the archive always owns its
// buffer. A requested size below 4096 is raised to 4096, so nBufSize 512 still gives a 4096-byte
// buffer. Without bBuffered, m_buffer stays empty and every read and write goes to the file
// directly.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf) : m_pFile(pFile), m_nMode(nMode)
{
    (void)lpBuf;
    if ((nMode & bBuffered) != 0)
        m_buffer.resize(static_cast<size_t>(nBufSize > 4096 ? nBufSize : 4096));
}

CArchive::~CArchive()
{
    // Stored bytes still in the buffer go out here unless Close already ran. The result is
    // dropped, so a writer that must know whether its bytes arrived calls Close and then checks
    // IsFailed.
    if (!m_bClosed && IsStoring())
        FlushBuffer();
}

bool CArchive::FlushBuffer()
{
    // On a loading archive m_nBufEnd counts read-ahead bytes, so the IsStoring test keeps this
    // from throwing them away.
    if (m_nBufEnd == 0 || !IsStoring())
        return true;
    const size_t n = m_nBufEnd;
    // The count is cleared before the status check, so a failed archive or a missing file drops
    // its pending bytes instead of keeping them for a later flush.
    m_nBufEnd = 0;
    if (IsFailed() || m_pFile == nullptr)
        return false;
    if (!m_pFile->Write(m_buffer.data(), static_cast<UINT>(n))) {
        // SetFailed keeps only the first failure, so an earlier status such as statusEndOfFile is
        // not replaced by this one.
        SetFailed(statusWriteFailed);
        return false;
    }
    return true;
}

bool CArchive::IsLoading() const { return (m_nMode & load) != 0; }
bool CArchive::IsStoring() const { return (m_nMode & load) == 0; }
CFile* CArchive::GetFile() const { return m_pFile; }
bool CArchive::IsFailed() const { return m_nStatus != statusOk; }
int CArchive::GetStatus() const { return m_nStatus; }

void CArchive::SetFailed(int nStatus)
{
    // Only the first failure is recorded, and every later call leaves it as it is. Passing
    // statusOk records statusBadCount, so a call to SetFailed always leaves the archive failed.
    if (m_nStatus == statusOk)
        m_nStatus = nStatus == statusOk ? statusBadCount : nStatus;
}

ULONGLONG CArchive::GetRemaining() const
{
    if (IsFailed() || !m_pFile || m_bClosed)
        return 0;
    ULONGLONG len;
    // The method is const but pushes pending stored bytes to the file first, so the file's length
    // counts them. A failed flush makes the method answer 0.
    if (!m_buffer.empty() && IsStoring())
        const_cast<CArchive*>(this)->FlushBuffer();
    if (IsFailed())
        return 0;
    if (IsLoading()) {
        // Nothing writes to the file while it is being loaded; asking a disk
        // file for its length repositions it, which costs its read buffer.
        if (!m_bLengthKnown) {
            m_nLength = m_pFile->GetLength();
            m_bLengthKnown = true;
        }
        len = m_nLength;
    } else {
        len = m_pFile->GetLength();
    }
    ULONGLONG pos = m_pFile->GetPosition();
    // Bytes read ahead are still to come for the archive.
    const ULONGLONG ahead = IsLoading() ? m_nBufEnd - m_nBufPos : 0;
    // The difference is clamped so that a position past the end gives 0 file bytes instead of a
    // wrapped unsigned value. Example: length 10000, file position 4096 after one buffered read,
    // m_nBufPos 100 and m_nBufEnd 4096 give 5904 + 3996 = 9900, which is the 10000 bytes less the
    // 100 consumed.
    return (len > pos ? len - pos : 0) + ahead;
}

bool CArchive::CanRead()
{
    // An earlier failure answers false and keeps its status. A missing or closed file, or a
    // storing archive, records statusWrongMode.
    if (IsFailed())
        return false;
    if (!m_pFile || m_bClosed || !IsLoading()) {
        SetFailed(statusWrongMode);
        return false;
    }
    return true;
}

bool CArchive::CanWrite()
{
    if (IsFailed())
        return false;
    // This mirrors CanRead: a loading archive, a closed archive or a missing file cannot be
    // written.
    if (!m_pFile || m_bClosed || !IsStoring()) {
        SetFailed(statusWrongMode);
        return false;
    }
    return true;
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    // A null buffer or a zero count answers 0 without touching the status.
    if (!lpBuf || nMax == 0)
        return 0;
    BYTE* p = static_cast<BYTE*>(lpBuf);
    UINT got = 0;
    // The buffered path serves read-ahead bytes first and refills the buffer when it runs dry. The
    // else branch reads straight from the file. On a failed archive both CanRead calls answer
    // false and nothing is read.
    if (CanRead() && !m_buffer.empty()) {
        while (got < nMax) {
            if (m_nBufPos == m_nBufEnd) {
                // A long read goes straight to the caller's memory.
                if (nMax - got >= m_buffer.size()) {
                    const UINT n = m_pFile->Read(p + got, nMax - got);
                    if (n == 0)
                        break;
                    got += n;
                    continue;
                }
                m_nBufPos = 0;
                m_nBufEnd = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
                // A refill of 0 bytes means the end of the file, so the loop stops short.
                if (m_nBufEnd == 0)
                    break;
            }
            // The copy takes the smaller of what is buffered and what the caller still wants.
            size_t n = m_nBufEnd - m_nBufPos;
            if (n > nMax - got)
                n = nMax - got;
            std::memcpy(p + got, m_buffer.data() + m_nBufPos, n);
            m_nBufPos += n;
            got += static_cast<UINT>(n);
        }
    } else if (CanRead()) {
        while (got < nMax) {
            // The file may deliver fewer bytes than asked, so the loop repeats until it gets 0.
            UINT n = m_pFile->Read(p + got, nMax - got);
            if (n == 0)
                break;
            got += n;
        }
    }
    if (got < nMax) {
        // The bytes not delivered are zeroed and statusEndOfFile is recorded. A caller that
        // ignores the status therefore sees zeros, never stale memory.
        std::memset(p + got, 0, nMax - got);
        SetFailed(statusEndOfFile);
    }
    return got;
}

// The shortfall shows only in the status, so callers check IsFailed afterwards.
void CArchive::ReadExact(void* p, UINT n) { Read(p, n); }

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    // A zero count does nothing, even on a failed archive. A null pointer with a nonzero count
    // records statusWriteFailed.
    if (nMax == 0)
        return;
    if (!lpBuf) {
        SetFailed(statusWriteFailed);
        return;
    }
    WriteRaw(lpBuf, nMax);
}

void CArchive::WriteRaw(const void* p, UINT n)
{
    if (!CanWrite())
        return;
    if (!m_buffer.empty()) {
        // Bytes that fit are appended to the buffer. Otherwise the pending bytes go out first, so
        // the file order is kept. Then a write smaller than the buffer starts a fresh buffer, and
        // a larger one goes straight to the file. Example: with a 4096-byte buffer holding 4000
        // bytes, 200 more flush the 4000 and leave 200 buffered, while 5000 more flush the 4000
        // and write the 5000 directly.
        if (m_nBufEnd + n <= m_buffer.size()) {
            std::memcpy(m_buffer.data() + m_nBufEnd, p, n);
            m_nBufEnd += n;
            return;
        }
        if (!FlushBuffer())
            return;
        if (n < m_buffer.size()) {
            std::memcpy(m_buffer.data(), p, n);
            m_nBufEnd = n;
            return;
        }
    }
    // CanWrite has already checked m_pFile, so the file is present here.
    if (!m_pFile->Write(p, n))
        SetFailed(statusWriteFailed);
}

void CArchive::PutBytes(const BYTE* p, UINT n)
{
    // This fast path repeats CanWrite's checks inline. On an unbuffered archive m_buffer.size() is
    // 0, so the test fails for any nonzero n and WriteRaw does the work.
    if (m_nBufEnd + n <= m_buffer.size() && m_nStatus == statusOk && !m_bClosed && IsStoring() && m_pFile) {
        std::memcpy(m_buffer.data() + m_nBufEnd, p, n);
        m_nBufEnd += n;
        return;
    }
    WriteRaw(p, n);
}

void CArchive::GetBytes(BYTE* p, UINT n)
{
    // IsLoading is needed because on a storing archive m_nBufEnd counts pending output, not
    // readable bytes. Any other case goes through ReadExact, which refills the buffer or records
    // the shortfall.
    if (m_nBufPos + n <= m_nBufEnd && m_nStatus == statusOk && !m_bClosed && IsLoading()) {
        std::memcpy(p, m_buffer.data() + m_nBufPos, n);
        m_nBufPos += n;
        return;
    }
    ReadExact(p, n);
}

void CArchive::Flush()
{
    // A loading archive has nothing to flush. A failed file flush is recorded as statusWriteFailed
    // only when no earlier failure is already recorded.
    if (m_pFile && !m_bClosed && IsStoring()) {
        FlushBuffer();
        if (!m_pFile->Flush() && !IsFailed())
            SetFailed(statusWriteFailed);
    }
}

void CArchive::Close()
{
    // Close flushes, then marks the archive closed; it does not close the CFile. Afterwards
    // CanRead and CanWrite record statusWrongMode, GetRemaining answers 0, and the destructor does
    // not flush again.
    Flush();
    m_bClosed = true;
}

// --- integral and floating values ----------------------------------------------

namespace {

template <class T>
void ToLittleEndian(T value, BYTE* out)
{
    // The value goes through the unsigned type so that shifting a negative value is well defined.
    // Byte i holds bits 8i to 8i+7. Example: int -2 becomes FE FF FF FF.
    typedef typename std::make_unsigned<T>::type U;
    U u = static_cast<U>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        out[i] = static_cast<BYTE>((u >> (8 * i)) & 0xFF);
}

template <class T>
T FromLittleEndian(const BYTE* in)
{
    // This is the inverse of ToLittleEndian. Example: the bytes 34 12 give the WORD 0x1234.
    typedef typename std::make_unsigned<T>::type U;
    U u = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        u = static_cast<U>(u | (static_cast<U>(in[i]) << (8 * i)));
    return static_cast<T>(u);
}

}  // namespace

// Each use defines both operators for a type T stored in W bytes; W must equal sizeof(T), because
// b has W bytes and the helpers use sizeof(T). The reader decodes straight from the buffer when W
// bytes are there. Otherwise it goes through GetBytes, and after any failure it answers 0.
#define KIVO_ARCHIVE_INTEGRAL(T, W)                      \
    CArchive& CArchive::operator<<(T v)                  \
    {                                                    \
        BYTE b[W];                                       \
        ToLittleEndian<T>(v, b);                         \
        PutBytes(b, W);                                  \
        return *this;                                    \
    }                                                    \
    CArchive& CArchive::operator>>(T& v)                 \
    {                                                    \
        if (m_nBufPos + W <= m_nBufEnd && m_nStatus == statusOk && !m_bClosed && IsLoading()) { \
            v = FromLittleEndian<T>(m_buffer.data() + m_nBufPos); \
            m_nBufPos += W;                              \
            return *this;                                \
        }                                                \
        BYTE b[W];                                       \
        GetBytes(b, W);                                  \
        v = IsFailed() ? static_cast<T>(0) : FromLittleEndian<T>(b); \
        return *this;                                    \
    }

// long and unsigned long are defined only for _WIN32 builds, where long has 4 bytes and so matches
// W.
KIVO_ARCHIVE_INTEGRAL(BYTE, 1)
KIVO_ARCHIVE_INTEGRAL(char, 1)
KIVO_ARCHIVE_INTEGRAL(signed char, 1)
KIVO_ARCHIVE_INTEGRAL(WORD, 2)
KIVO_ARCHIVE_INTEGRAL(short, 2)
KIVO_ARCHIVE_INTEGRAL(int, 4)
KIVO_ARCHIVE_INTEGRAL(unsigned int, 4)
KIVO_ARCHIVE_INTEGRAL(LONGLONG, 8)
KIVO_ARCHIVE_INTEGRAL(ULONGLONG, 8)
#ifdef _WIN32
KIVO_ARCHIVE_INTEGRAL(long, 4)
KIVO_ARCHIVE_INTEGRAL(unsigned long, 4)
#endif
#undef KIVO_ARCHIVE_INTEGRAL

static_assert(sizeof(float) == 4 && sizeof(double) == 8, "IEEE single and double");

// The float's 4-byte bit pattern is copied unconverted into an integer and written through the
// little-endian path. Example: 1.0f is 0x3F800000 and is stored as 00 00 80 3F.
CArchive& CArchive::operator<<(float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return *this << static_cast<unsigned int>(u);
}

CArchive& CArchive::operator<<(double d)
{
    std::uint64_t u;
    std::memcpy(&u, &d, 8);
    return *this << static_cast<ULONGLONG>(u);
}

// After a failed read the integer reader gives 0, so f becomes the all-zero pattern, +0.0.
CArchive& CArchive::operator>>(float& f)
{
    unsigned int u = 0;
    *this >> u;
    std::uint32_t v = u;
    std::memcpy(&f, &v, 4);
    return *this;
}

CArchive& CArchive::operator>>(double& d)
{
    ULONGLONG u = 0;
    *this >> u;
    std::uint64_t v = u;
    std::memcpy(&d, &v, 8);
    return *this;
}

// --- texts --------------------------------------------------------------------

void CArchive::WriteCountedText(const CString& s)
{
    *this << static_cast<int>(s.GetLength());
    // The text follows its 4-byte count with no terminator, so an empty text writes only the count
    // 0.
    WriteRaw(s.GetString(), static_cast<UINT>(s.GetLength()));
}

BOOL CArchive::ReadCountedText(CString& s)
{
    // s is emptied first, so every failure return leaves it empty.
    s.Empty();
    int count = 0;
    *this >> count;
    if (IsFailed())
        return FALSE;
    // The count is checked against the bytes left before anything is allocated. Example: a count
    // of 2,000,000,000 in a 1 KB file fails with statusBadCount instead of allocating 2 GB.
    if (count < 0 || static_cast<ULONGLONG>(count) > GetRemaining()) {
        SetFailed(statusBadCount);
        return FALSE;
    }
    if (count > 0) {
        char* p = s.GetBufferSetLength(count);
        ReadExact(p, static_cast<UINT>(count));
        // After a short read s may hold zero-filled bytes, so it is emptied again.
        if (IsFailed()) {
            s.Empty();
            return FALSE;
        }
    }
    return TRUE;
}

void CArchive::WritePaddedText(const char* psz, UINT nWidth)
{
    // A null text is treated as empty and writes nWidth zero bytes.
    int len = psz ? static_cast<int>(std::strlen(psz)) : 0;
    // Cut at a character boundary so no half character is stored.
    int keep = 0;
    // Only whole characters that fit are kept. Example: width 4 and the text "abc" followed by a
    // two-byte character keeps "abc" and writes "abc" plus one zero. A text of exactly nWidth
    // bytes leaves no terminating zero in the field.
    while (keep < len) {
        int next = cp936::NextChar(psz, len, keep);
        if (static_cast<UINT>(next) > nWidth)
            break;
        keep = next;
    }
    std::vector<BYTE> field(nWidth, 0);
    if (keep > 0)
        std::memcpy(field.data(), psz, static_cast<size_t>(keep));
    if (nWidth)
        WriteRaw(field.data(), nWidth);
}

BOOL CArchive::ReadPaddedText(CString& s, UINT nWidth)
{
    s.Empty();
    // A zero width reads nothing and succeeds unless the archive had already failed.
    if (nWidth == 0)
        return !IsFailed();
    if (!CanRead())
        return FALSE;
    // The width is checked against the bytes left before the field is allocated.
    if (nWidth > GetRemaining()) {
        SetFailed(statusEndOfFile);
        return FALSE;
    }
    std::vector<char> field(nWidth, 0);
    ReadExact(field.data(), nWidth);
    if (IsFailed())
        return FALSE;
    size_t n = 0;
    // The text ends at the first zero byte, and the bytes after it are ignored. A field with no
    // zero yields all nWidth bytes.
    while (n < nWidth && field[n] != '\0')
        ++n;
    s = CString(field.data(), static_cast<int>(n));
    return TRUE;
}

// --- the class library's string form ----------------------------------------------

CArchive& operator<<(CArchive& ar, const CString& s)
{
    // The prefix is one byte below 255, 0xFF plus a WORD below 0xFFFE, and otherwise 0xFF, 0xFFFF
    // and four bytes. The reader takes 0xFF, 0xFFFF and 0xFFFE as markers, so 255 needs the WORD
    // form and 0xFFFE needs the four-byte form. Example: length 300 is written as FF 2C 01.
    UINT len = static_cast<UINT>(s.GetLength());
    if (len < 0xFF) {
        ar << static_cast<BYTE>(len);
    } else if (len < 0xFFFE) {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(len);
    } else {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<unsigned int>(len);
    }
    ar.Write(s.GetString(), len);
    return ar;
}

namespace {

// Reads the length prefix; sets wide when the wide marker precedes it.
ULONGLONG ReadStringLength(CArchive& ar, bool& wide)
{
    // The loop runs at most twice. The first pass may meet the wide marker, and then the second
    // pass reads the real length. Example: FF FE FF 03 means wide text of 3 UTF-16 units, which is
    // six more bytes. A second marker falls out of the loop into statusBadCount.
    wide = false;
    for (int pass = 0; pass < 2; ++pass) {
        BYTE b = 0;
        // A failed read leaves b at 0, so this returns 0 and the caller sees the failure through
        // IsFailed.
        ar >> b;
        if (b < 0xFF)
            return b;
        WORD w = 0;
        ar >> w;
        if (w == 0xFFFE) {
            if (wide)
                break;    // two markers: malformed
            wide = true;
            continue;
        }
        if (w < 0xFFFF)
            return w;
        unsigned int d = 0;
        ar >> d;
        // A four-byte 0xFFFFFFFF marks an eight-byte length.
        if (d < 0xFFFFFFFFu)
            return d;
        ULONGLONG q = 0;
        ar >> q;
        return q;
    }
    ar.SetFailed(CArchive::statusBadCount);
    return 0;
}

}  // namespace

CArchive& operator>>(CArchive& ar, CString& s)
{
    s.Empty();
    bool wide = false;
    ULONGLONG len = ReadStringLength(ar, wide);
    if (ar.IsFailed() || len == 0)
        return ar;
    ULONGLONG remaining = ar.GetRemaining();
    // Wide text needs two bytes per unit. Example: 5 bytes left and a wide length of 3 give 3 > 2,
    // so statusBadCount is recorded before any allocation.
    if (len > remaining || (wide && len > remaining / 2)) {
        ar.SetFailed(CArchive::statusBadCount);
        return ar;
    }
    if (!wide) {
        char* p = s.GetBufferSetLength(static_cast<int>(len));
        ar.Read(p, static_cast<UINT>(len));
    } else {
        // The units are assembled as little-endian UTF-16 and converted with cp936::FromUtf16 into
        // code page 936 bytes.
        std::vector<BYTE> bytes(static_cast<size_t>(len) * 2);
        ar.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        std::u16string units(static_cast<size_t>(len), u'\0');
        for (size_t i = 0; i < units.size(); ++i)
            units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        s = CString(cp936::FromUtf16(units));
    }
    // Whatever was read is dropped after any failure, so s is empty on every failed read.
    if (ar.IsFailed())
        s.Empty();
    return ar;
}
