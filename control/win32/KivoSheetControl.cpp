/*
 * The COM control object that wraps the portable grid (CKivoSheetCtrl) and offers it to containers
 * and scripts: IDispatch calls pass through the member table, the OLE interfaces embed and
 * activate it in place, IViewObject2 draws it, and the persistence interfaces carry only a version
 * number. Every call from outside takes a CCallGuard, which holds a reference and raises a
 * per-thread depth. A Release that reaches zero while that depth or a window procedure is on the
 * stack does not delete: it queues the control with its thread and sets a timer that retries
 * FreeReleasedControls. Events go out through FireEvent to the sinks kept by
 * CEventConnectionPoint, which shares the control's reference count.
 */
#include "control/win32/KivoSheetControl.h"

#include "control/ControlAbout.h"
#include "control/ControlPersist.h"
#include "control/DispInvoke.h"
#include "control/win32/ComUtil.h"
#include "control/win32/ConnectionEnums.h"
#include "control/win32/Gdiplus.h"
#include "control/win32/VerbEnum.h"
#include "platform/DC.h"
#include "platform/Wnd.h"

#include "KivoSheet_i.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <string>

namespace {

// Recompose on resize | can't link inside | inside-out | activate when visible
// | set client site first.
const DWORD kMiscStatus = 131473;
// The stream, the bag and the grid must agree on one version number; the build fails if they drift
// apart.
static_assert(CControlPersist::kVersion == CKivoSheetCtrl::kPersistVersion, "one version number");
// Read from the client site's IDispatch in ReadAmbientUserMode and watched in
// OnAmbientPropertyChange.
const DISPID kAmbientUserMode = -709;   // DISPID_AMBIENT_USERMODE
const DISPID kPropertyPut = -3;         // DISPID_PROPERTYPUT

// Default extent: 320 x 240 pixels at 96 pixels per inch, in HIMETRIC.
const LONG kDefaultExtentX = 320 * 2540 / 96;
// Integer arithmetic: X is 812800 / 96 = 8466 (the fraction dropped) and Y is 609600 / 96 = 6350
// exactly.
const LONG kDefaultExtentY = 240 * 2540 / 96;

// Turns a UTF-16 name into a narrow string, one char per character; a null pointer gives the empty
// string.
std::string Narrow(const OLECHAR* name)
{
    std::string s;
    if (name == nullptr)
        return s;
    for (; *name != 0; ++name) {
        // The whole name is dropped, not just the character, so a name with one non-ASCII letter
        // never shrinks into another member's ASCII name.
        if (*name > 0x7F)
            return std::string();   // member names are ASCII
        s.push_back(static_cast<char>(*name));
    }
    return s;
}

// Calls from outside into a control that are running on this thread (see
// CCallGuard), and the timer that looks again for controls to free.
thread_local int t_callDepth = 0;
// The id of this thread's window-less timer, zero while none is pending; per thread so that each
// timer runs FreeReleasedControls on the thread its controls live on.
thread_local UINT_PTR t_freeTimer = 0;
// The interval in milliseconds at which a waiting thread looks again.
const UINT kFreeTimerMs = 10;

// Controls whose last reference went while they were busy, with the thread
// each lives on.
struct ReleasedControls {
    // Guards list: the one list is shared by controls of every thread.
    std::mutex lock;
    std::vector<std::pair<CKivoSheetControl*, DWORD>> list;
};

ReleasedControls& Released()
{
    // A function-local static, made on first use; C++ makes that first construction thread-safe.
    static ReleasedControls released;
    return released;
}

void CALLBACK FreeTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    // Runs from the message loop of the thread that set the timer.
    CKivoSheetControl::FreeReleasedControls();
}

bool ControlsBusy()
{
    // Busy while any platform window procedure is on this thread's stack or any CCallGuard on this
    // thread is alive.
    return PlatformWindowProcDepth() != 0 || t_callDepth != 0;
}

// Where each argument of a call sits in rgvarg. Positional arguments come
// last first at the end of rgvarg; the first cNamedArgs slots hold the named
// ones, rgdispidNamedArgs giving the position of each (the positions
// GetIDsOfNames answers for argument names). The value of a property put is
// the one named DISPID_PROPERTYPUT. slots has one entry per argument of the
// call. A name that fits no free position is DISP_E_PARAMNOTFOUND with its
// slot in argErr; a count that does not fit is DISP_E_BADPARAMCOUNT.
HRESULT MapArgumentSlots(const DISPPARAMS& params, bool propertyPut, std::vector<int>& slots, UINT* argErr)
{
    // slots[i] ends as the rgvarg index of the member's argument i, or stays -1 when the call did
    // not give it.
    const int cArgs = static_cast<int>(params.cArgs);
    const int cNamed = static_cast<int>(params.cNamedArgs);
    const int argc = static_cast<int>(slots.size());
    // A put must name every argument DISPID_PROPERTYPUT and give exactly one, which then sits in
    // rgvarg[0].
    if (propertyPut) {
        for (int j = 0; j < cNamed; ++j) {
            if (params.rgdispidNamedArgs[j] != kPropertyPut) {
                if (argErr != nullptr)
                    *argErr = static_cast<UINT>(j);
                return DISP_E_PARAMNOTFOUND;
            }
        }
        // Checked after the names so that a wrong name reports DISP_E_PARAMNOTFOUND with its
        // position rather than a count error.
        if (cArgs != 1 || cNamed != 1)
            return DISP_E_BADPARAMCOUNT;
        slots[0] = 0;
        return S_OK;
    }
    // Example: cArgs 3, cNamed 1, argc 3 gives positional 2, so slots[0] = 2 and slots[1] = 1; a
    // named position 2 then sets slots[2] = 0.
    const int positional = cArgs - cNamed;
    // Bounded by argc so that extra positional arguments never write past slots; they fail the
    // count check below.
    for (int i = 0; i < positional && i < argc; ++i)
        slots[static_cast<size_t>(i)] = cArgs - 1 - i;
    for (int j = 0; j < cNamed; ++j) {
        const DISPID position = params.rgdispidNamedArgs[j];
        // A named position must lie after the positional ones, inside the member's arguments, and
        // not be filled already, so a name given twice, or one naming a positional argument,
        // fails.
        if (position < positional || position >= argc || slots[static_cast<size_t>(position)] != -1) {
            if (argErr != nullptr)
                *argErr = static_cast<UINT>(j);
            return DISP_E_PARAMNOTFOUND;
        }
        slots[static_cast<size_t>(position)] = j;
    }
    // There are no optional arguments: every one of the member's arguments must be given,
    // positionally or by name.
    if (cArgs != argc)
        return DISP_E_BADPARAMCOUNT;
    return S_OK;
}

// The one property-bag entry the control reads and writes.
const OLECHAR kVersionName[] = L"_Version";

// The status of a load as the persistence interfaces answer it.
HRESULT PersistResult(PersistStatus status)
{
    // A load that found nothing still succeeds; a version that is not a number is a type mismatch,
    // and any other status a plain failure.
    switch (status) {
    case PersistStatus::Loaded:
    case PersistStatus::Nothing:
        return S_OK;
    case PersistStatus::NotANumber:
        return DISP_E_TYPEMISMATCH;
    default:
        return E_FAIL;
    }
}

// A property bag's value in portable form: integers (and numbers without a
// fraction) as numbers, texts as texts; an empty value is no value.
CPersistBagValue BagValue(const VARIANT& v)
{
    CPersistBagValue value;
    // Empty and null leave the value as default-constructed.
    switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return value;
    case VT_BSTR:
        value.kind = CPersistBagValue::Text;
        value.text = ComString(v.bstrVal);
        return value;
    case VT_I1: case VT_I2: case VT_I4: case VT_I8: case VT_INT:
    case VT_UI1: case VT_UI2: case VT_UI4: case VT_UI8: case VT_UINT:
    case VT_R4: case VT_R8: case VT_CY: case VT_DECIMAL: {
        VARIANT d;
        ::VariantInit(&d);
        // Set first so that a failed conversion or a number with a fraction stays Other.
        value.kind = CPersistBagValue::Other;
        // Accepted only when integral and between the smallest signed 32-bit value and the largest
        // unsigned one, so both signed and unsigned 32-bit numbers fit.
        if (SUCCEEDED(::VariantChangeType(&d, const_cast<VARIANT*>(&v), 0, VT_R8)) && d.dblVal >= -2147483648.0 &&
            d.dblVal <= 4294967295.0 && d.dblVal == static_cast<double>(static_cast<long long>(d.dblVal))) {
            value.kind = CPersistBagValue::Number;
            // Going through DWORD wraps values above the LONG range: 3000000000 becomes
            // -1294967296, while -5 goes to 4294967291 and back to -5.
            value.number = static_cast<LONG>(static_cast<DWORD>(static_cast<long long>(d.dblVal)));
        }
        ::VariantClear(&d);
        return value;
    }
    default:
        value.kind = CPersistBagValue::Other;
        return value;
    }
}

// The About box's window: the dialog object comes in the creation parameter.
INT_PTR CALLBACK AboutProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // lParam is the CControlAboutDlg that ShowAboutBox passes to DialogBoxParamA.
    if (msg == WM_INITDIALOG) {
        auto* about = reinterpret_cast<CControlAboutDlg*>(lParam);
        // Zeroed so the text is terminated even when LoadStringA loads nothing.
        char version[64] = {};
        ::LoadStringA(KivoModuleInstance(), CControlAboutDlg::kVersionStringId, version, sizeof version);
        about->OnInitDialog(version);
        ::SetDlgItemTextA(dlg, CControlAboutDlg::kVersionLineId, about->m_strVersionLine.GetString());
        return TRUE;
    }
    // OK and Cancel both close the dialog, their id as its result.
    if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        ::EndDialog(dlg, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

// ---------------------------------------------------------------- the object --

CKivoSheetControl::CKivoSheetControl() : m_ctrl(std::make_unique<CKivoSheetCtrl>()), m_events(*this)
{
    // The size a container reads until it calls SetExtent.
    m_extent.cx = kDefaultExtentX;
    m_extent.cy = kDefaultExtentY;
    // The control is the grid's host and its event sink; the destructor undoes both before the
    // grid goes.
    m_ctrl->SetHost(this);
    m_ctrl->Events().SetSink(this);
    // GDI+ runs while any control lives (started once for all of them): the
    // grid's picture list decodes through it as soon as a script adds a
    // picture, before any window exists.
    m_gdiplus = KivoGdiplusAcquire();
    // Counted among the module's live objects; KivoModuleObjectDestroyed in the destructor is the
    // matching call.
    KivoModuleObjectCreated();
}

CKivoSheetControl::~CKivoSheetControl()
{
    // The sink and host are cleared around the window's destruction, the reverse of the
    // constructor's order, so the teardown reports nothing into this half-destroyed object.
    m_ctrl->Events().SetSink(nullptr);
    if (m_ctrl->GetSafeHwnd() != nullptr)
        m_ctrl->DestroyWindow();
    m_ctrl->SetHost(nullptr);
    m_ctrl.reset();
    // Connections go after the grid, once nothing can fire through them.
    m_events.ReleaseAll();
    if (m_viewAdvise != nullptr)
        m_viewAdvise->Release();
    if (m_oleAdvise != nullptr)
        m_oleAdvise->Release();
    if (m_frame != nullptr)
        m_frame->Release();
    if (m_doc != nullptr)
        m_doc->Release();
    if (m_inPlaceSite != nullptr)
        m_inPlaceSite->Release();
    if (m_clientSite != nullptr)
        m_clientSite->Release();
    // Released only when KivoGdiplusAcquire succeeded, keeping the shared start count balanced.
    if (m_gdiplus)
        KivoGdiplusRelease();
    KivoModuleObjectDestroyed();
}

// The creation entry: no aggregation, and the object starts with no references.
HRESULT CKivoSheetControl::Create(IUnknown* outer, REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    if (outer != nullptr)
        return CLASS_E_NOAGGREGATION;
    // nothrow so that running out of memory answers E_OUTOFMEMORY rather than throwing across COM.
    CKivoSheetControl* obj = new (std::nothrow) CKivoSheetControl();
    if (obj == nullptr)
        return E_OUTOFMEMORY;
    // The AddRef and Release around QueryInterface leave the caller with the only reference; when
    // the query fails, the count returns to zero and Release frees the object.
    obj->AddRef();
    HRESULT hr = obj->QueryInterface(riid, ppv);
    obj->Release();
    return hr;
}

HRESULT CKivoSheetControl::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    // IUnknown is answered through the IDispatch base so that every query for it gives the same
    // identity pointer.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, DIID__DKivoSheet))
        *ppv = static_cast<IDispatch*>(this);
    else if (IsEqualIID(riid, IID_IOleObject))
        *ppv = static_cast<IOleObject*>(this);
    else if (IsEqualIID(riid, IID_IOleWindow) || IsEqualIID(riid, IID_IOleInPlaceObject))
        *ppv = static_cast<IOleInPlaceObject*>(this);
    else if (IsEqualIID(riid, IID_IOleInPlaceActiveObject))
        *ppv = static_cast<IOleInPlaceActiveObject*>(this);
    else if (IsEqualIID(riid, IID_IOleControl))
        *ppv = static_cast<IOleControl*>(this);
    else if (IsEqualIID(riid, IID_IViewObject) || IsEqualIID(riid, IID_IViewObject2))
        *ppv = static_cast<IViewObject2*>(this);
    else if (IsEqualIID(riid, IID_IPersist) || IsEqualIID(riid, IID_IPersistStreamInit))
        *ppv = static_cast<IPersistStreamInit*>(this);
    else if (IsEqualIID(riid, IID_IPersistPropertyBag))
        *ppv = static_cast<IPersistPropertyBag*>(this);
    else if (IsEqualIID(riid, IID_IConnectionPointContainer))
        *ppv = static_cast<IConnectionPointContainer*>(this);
    else if (IsEqualIID(riid, IID_IProvideClassInfo) || IsEqualIID(riid, IID_IProvideClassInfo2))
        *ppv = static_cast<IProvideClassInfo2*>(this);
    else if (IsEqualIID(riid, IID_ISpecifyPropertyPages))
        *ppv = static_cast<ISpecifyPropertyPages*>(this);
    else
        return E_NOINTERFACE;
    // Every successful answer holds one new reference.
    AddRef();
    return S_OK;
}

ULONG CKivoSheetControl::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_refs));
}

ULONG CKivoSheetControl::Release()
{
    LONG n = ::InterlockedDecrement(&m_refs);
    // m_released keeps a control already waiting in the free list from being queued a second time.
    if (n == 0 && !m_released)
        FreeWhenIdle();   // nothing of this object is touched after it
    return static_cast<ULONG>(n);
}

// A host may let go of the control inside an event handler (closing its form
// on a click or a key): the grid's window procedures and the control's event
// firing are then still on the stack, so the control waits for them to return
// before it is freed, and reports nothing more in the meantime.
void CKivoSheetControl::FreeWhenIdle()
{
    // With nothing on the stack the control is deleted at once.
    if (!ControlsBusy()) {
        delete this;
        return;
    }
    // From here FireEvent and ActivateInPlace do nothing for this control.
    m_released = true;
    {
        ReleasedControls& released = Released();
        std::lock_guard<std::mutex> guard(released.lock);
        // The thread is kept because FreeReleasedControls frees only the calling thread's
        // controls.
        released.list.emplace_back(this, ::GetCurrentThreadId());
    }
    // One timer per thread, set only when none is pending.
    if (t_freeTimer == 0)
        t_freeTimer = ::SetTimer(nullptr, 0, kFreeTimerMs, &FreeTimerProc);
}

void CKivoSheetControl::FreeReleasedControls()
{
    // Still busy: the timer stays and fires again.
    if (ControlsBusy())
        return;
    const DWORD thread = ::GetCurrentThreadId();
    std::vector<CKivoSheetControl*> ready;
    {
        ReleasedControls& released = Released();
        std::lock_guard<std::mutex> guard(released.lock);
        // Other threads' entries move to the front and stay in order; this thread's follow mine
        // and are taken out under the lock.
        auto mine = std::stable_partition(released.list.begin(), released.list.end(),
                                          [thread](const std::pair<CKivoSheetControl*, DWORD>& e) {
                                              return e.second != thread;
                                          });
        for (auto it = mine; it != released.list.end(); ++it)
            ready.push_back(it->first);
        released.list.erase(mine, released.list.end());
    }
    // t_freeTimer is thread-local, so only this thread's timer stops; entries of other threads
    // wait for their own.
    if (t_freeTimer != 0) {
        ::KillTimer(nullptr, t_freeTimer);
        t_freeTimer = 0;
    }
    for (CKivoSheetControl* control : ready) {
        // Deletion runs after the lock is released, so no destructor runs while the list is
        // locked; clearing m_released lets the next Release that reaches zero queue the control
        // again.
        if (control->m_refs == 0)
            delete control;
        else
            control->m_released = false;   // taken up again before it could be freed
    }
}

CKivoSheetControl::CCallGuard::CCallGuard(CKivoSheetControl& control) : m_control(control)
{
    // The reference keeps the control alive even if the host lets go of its last one during the
    // call.
    m_control.AddRef();
    ++t_callDepth;
}

CKivoSheetControl::CCallGuard::~CCallGuard()
{
    // The depth drops before Release, so when this was the outermost call the final Release
    // deletes directly rather than through the timer.
    --t_callDepth;
    m_control.Release();
}

// ------------------------------------------------------------------ IDispatch --

HRESULT CKivoSheetControl::GetTypeInfoCount(UINT* pctinfo)
{
    if (pctinfo == nullptr)
        return E_POINTER;
    *pctinfo = 1;
    return S_OK;
}

HRESULT CKivoSheetControl::GetTypeInfo(UINT iTInfo, LCID, ITypeInfo** ppTInfo)
{
    if (ppTInfo == nullptr)
        return E_POINTER;
    *ppTInfo = nullptr;
    if (iTInfo != 0)
        return DISP_E_BADINDEX;
    return KivoTypeInfo(DIID__DKivoSheet, ppTInfo);
}

HRESULT CKivoSheetControl::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (names == nullptr || ids == nullptr || count == 0)
        return E_INVALIDARG;
    // All preset so that unmatched argument names are DISPID_UNKNOWN in the answer.
    for (UINT i = 0; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    // Only names[0] is a member name; the rest name its arguments.
    const CMemberInfo* m = FindKivoSheetMemberByName(Narrow(names[0]).c_str());
    if (m == nullptr)
        return DISP_E_UNKNOWNNAME;
    ids[0] = m->dispid;
    HRESULT hr = S_OK;
    // Argument names: their positions.
    for (UINT i = 1; i < count; ++i) {
        const std::string arg = Narrow(names[i]);
        // Case-insensitive; the id answered is the argument's position in declaration order, which
        // Invoke later reads in rgdispidNamedArgs. A member without argNames matches no argument
        // name.
        for (int k = 0; k < m->argc; ++k) {
            if (m->argNames != nullptr && ::lstrcmpiA(m->argNames[k], arg.c_str()) == 0)
                ids[i] = k;
        }
        // One unknown argument name makes the whole answer DISP_E_UNKNOWNNAME while the member id
        // and the matched positions are still filled.
        if (ids[i] == DISPID_UNKNOWN)
            hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

HRESULT CKivoSheetControl::Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                  EXCEPINFO*, UINT* argErr)
{
    // Only IID_NULL is accepted, as IDispatch requires.
    if (!IsEqualIID(riid, IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    // Taken before anything can reach the grid, so a handler that releases the control cannot free
    // it mid-call.
    CCallGuard busy(*this);
    const CMemberInfo* m = FindKivoSheetMember(id);
    if (m == nullptr)
        return DISP_E_MEMBERNOTFOUND;
    DISPPARAMS empty = {nullptr, nullptr, 0, 0};
    // A null DISPPARAMS is a call with no arguments.
    if (params == nullptr)
        params = &empty;
    // The structure is checked before any index into rgvarg or rgdispidNamedArgs is used.
    if ((params->cArgs > 0 && params->rgvarg == nullptr) || params->cNamedArgs > params->cArgs ||
        (params->cNamedArgs > 0 && params->rgdispidNamedArgs == nullptr))
        return E_INVALIDARG;

    DispCall kind = DispCall::Method;
    // Put and putref both become a put, allowed only on properties; any other flags on a property
    // make a get, and on a method a method call.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        if (!m->property)
            return DISP_E_MEMBERNOTFOUND;
        kind = DispCall::PropertyPut;
    } else if (m->property) {
        kind = DispCall::PropertyGet;
    }
    // The member's arguments in declaration order (a property put: its new
    // value) and the slot of rgvarg that holds each.
    const int count = kind == DispCall::PropertyPut ? 1 : kind == DispCall::PropertyGet ? 0 : m->argc;
    // -1 marks a slot not yet filled; MapArgumentSlots relies on it to catch a name given twice.
    std::vector<int> slots(static_cast<size_t>(count), -1);
    HRESULT hr = MapArgumentSlots(*params, kind == DispCall::PropertyPut, slots, argErr);
    if (FAILED(hr))
        return hr;

    // At least one element so that args.data() is never null for members without arguments.
    std::vector<CDispArg> args(static_cast<size_t>(count > 0 ? count : 1));
    for (int i = 0; i < count; ++i) {
        const UINT slot = static_cast<UINT>(slots[static_cast<size_t>(i)]);
        // A property put always takes its value as a Long.
        const DispType type = kind == DispCall::PropertyPut ? DispType::Long : m->args[i];
        try {
            // The string conversion can throw std::bad_alloc, caught here so nothing escapes the
            // call.
            hr = ComArgFromVariant(params->rgvarg[slot], type, args[static_cast<size_t>(i)]);
        } catch (const std::bad_alloc&) {
            hr = E_OUTOFMEMORY;   // no room for the argument's text
        }
        if (FAILED(hr)) {
            // argErr gets the rgvarg index of the argument that failed.
            if (argErr != nullptr)
                *argErr = slot;
            return hr;
        }
    }

    // No C++ exception leaves the control: a member that runs out of memory
    // part way answers a failure to its caller.
    try {
        // A long text (a template in Base64) is written straight into the
        // string handed back, not made first and then copied into it.
        if (m->directText && kind == DispCall::Method && result != nullptr) {
            // The target owns any BSTR it made until Detach; on an early return or when nothing
            // was written, its destructor frees it.
            CBstrTextTarget target;
            BOOL written = FALSE;
            if (!InvokeKivoSheetTextMember(*m_ctrl, *m, args.data(), target, written))
                return DISP_E_MEMBERNOTFOUND;
            // By-reference arguments are written back after the member ran, before the result is
            // made.
            for (int i = 0; i < count; ++i)
                ComArgToVariant(args[static_cast<size_t>(i)], params->rgvarg[slots[static_cast<size_t>(i)]]);
            ::VariantInit(result);
            result->vt = VT_BSTR;
            // Nothing written gives an empty string, so the result is always a string; an
            // allocation failure leaves VT_EMPTY and answers E_OUTOFMEMORY.
            result->bstrVal = written ? target.Detach() : ::SysAllocStringLen(nullptr, 0);
            if (result->bstrVal == nullptr) {
                result->vt = VT_EMPTY;
                return E_OUTOFMEMORY;
            }
            return S_OK;
        }
        CDispResult r;
        if (!InvokeKivoSheetMember(*m_ctrl, *m, kind, args.data(), r))
            return DISP_E_MEMBERNOTFOUND;
        // Same write-back as the direct-text path, then the result is converted.
        for (int i = 0; i < count; ++i)
            ComArgToVariant(args[static_cast<size_t>(i)], params->rgvarg[slots[static_cast<size_t>(i)]]);
        return ComResultToVariant(r, result);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        // Any other exception answers E_UNEXPECTED instead of unwinding into the caller.
        return E_UNEXPECTED;
    }
}

// ---------------------------------------------------------------- IOleObject --

void CKivoSheetControl::ReadAmbientUserMode()
{
    // The control runs in user mode when there is no site or the site cannot tell.
    m_userMode = true;
    if (m_clientSite == nullptr)
        return;
    IDispatch* ambient = nullptr;
    if (FAILED(m_clientSite->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&ambient))) || !ambient)
        return;
    VARIANT v;
    ::VariantInit(&v);
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    // The ambient property is a plain property get with no arguments on the site's IDispatch.
    if (SUCCEEDED(ambient->Invoke(kAmbientUserMode, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                                  &v, nullptr, nullptr))) {
        VARIANT b;
        ::VariantInit(&b);
        // Any value the site gives is converted to a truth value; a failed conversion keeps user
        // mode on.
        if (SUCCEEDED(::VariantChangeType(&b, &v, 0, VT_BOOL)))
            m_userMode = b.boolVal != VARIANT_FALSE;
    }
    ::VariantClear(&v);
    ambient->Release();
}

HRESULT CKivoSheetControl::SetClientSite(IOleClientSite* site)
{
    // The new site gains its reference before the old one loses its, so setting the same site
    // again never frees it in between.
    if (site != nullptr)
        site->AddRef();
    if (m_clientSite != nullptr)
        m_clientSite->Release();
    m_clientSite = site;
    // Read again on every change; a null site puts the control back in user mode.
    ReadAmbientUserMode();
    return S_OK;
}

HRESULT CKivoSheetControl::GetClientSite(IOleClientSite** ppClientSite)
{
    if (ppClientSite == nullptr)
        return E_POINTER;
    *ppClientSite = m_clientSite;
    if (m_clientSite != nullptr)
        m_clientSite->AddRef();
    return S_OK;
}

HRESULT CKivoSheetControl::SetHostNames(LPCOLESTR, LPCOLESTR)
{
    return S_OK;
}

HRESULT CKivoSheetControl::Close(DWORD)
{
    // The window goes first, then the advise sinks hear of the close.
    InPlaceDeactivate();
    if (m_oleAdvise != nullptr)
        m_oleAdvise->SendOnClose();
    return S_OK;
}

HRESULT CKivoSheetControl::SetMoniker(DWORD, IMoniker*)
{
    return E_NOTIMPL;
}

HRESULT CKivoSheetControl::GetMoniker(DWORD, DWORD, IMoniker** ppmk)
{
    if (ppmk != nullptr)
        *ppmk = nullptr;
    return E_NOTIMPL;
}

HRESULT CKivoSheetControl::InitFromData(IDataObject*, BOOL, DWORD)
{
    return E_NOTIMPL;
}

HRESULT CKivoSheetControl::GetClipboardData(DWORD, IDataObject** ppDataObject)
{
    if (ppDataObject != nullptr)
        *ppDataObject = nullptr;
    return E_NOTIMPL;
}

HRESULT CKivoSheetControl::DoVerb(LONG iVerb, LPMSG, IOleClientSite* pActiveSite, LONG, HWND hwndParent,
                                  LPCRECT lprcPosRect)
{
    CCallGuard busy(*this);
    // A container that never called SetClientSite has its active site taken as the site.
    if (m_clientSite == nullptr && pActiveSite != nullptr)
        SetClientSite(pActiveSite);
    switch (iVerb) {
    // These three activate with the UI; OLEIVERB_INPLACEACTIVATE activates without it.
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_UIACTIVATE:
        return InPlaceActivate(true, lprcPosRect);
    case OLEIVERB_INPLACEACTIVATE:
        return InPlaceActivate(false, lprcPosRect);
    // Hide leaves the control active in place, with its window hidden.
    case OLEIVERB_HIDE:
        UIDeactivate();
        if (m_ctrl->GetSafeHwnd() != nullptr)
            m_ctrl->ShowWindow(SW_HIDE);
        return S_OK;
    case OLEIVERB_PROPERTIES:
        return ShowPropertyPages(hwndParent);
    default:
        // OLEOBJ_S_INVALIDVERB is a success code, so a container's unknown verb is not an error.
        return OLEOBJ_S_INVALIDVERB;
    }
}

HRESULT CKivoSheetControl::EnumVerbs(IEnumOLEVERB** ppEnumOleVerb)
{
    // The one verb a container shows on its menu: the standard Properties verb.
    OLEVERB properties;
    properties.lVerb = OLEIVERB_PROPERTIES;
    properties.lpszVerbName = const_cast<LPOLESTR>(L"&Properties...");
    properties.fuFlags = 0;
    // Listed on the container's menu; DoVerb answers it through ShowPropertyPages.
    properties.grfAttribs = OLEVERBATTRIB_ONCONTAINERMENU;
    return CreateVerbEnum(std::vector<OLEVERB>(1, properties), ppEnumOleVerb);
}

HRESULT CKivoSheetControl::ShowPropertyPages(HWND owner)
{
    // A container that shows property frames of its own is asked first.
    if (m_clientSite != nullptr) {
        IOleControlSite* site = nullptr;
        if (SUCCEEDED(m_clientSite->QueryInterface(IID_IOleControlSite, reinterpret_cast<void**>(&site))) &&
            site != nullptr) {
            const HRESULT shown = site->ShowPropertyFrame();
            site->Release();
            // Only S_OK counts as shown; any other answer falls back to the control's own frame.
            if (shown == S_OK)
                return S_OK;
        }
    }
    CAUUID pages = {0, nullptr};
    HRESULT hr = GetPages(&pages);
    if (FAILED(hr))
        return hr;
    if (owner == nullptr)
        owner = m_ctrl->GetSafeHwnd();
    IUnknown* self = static_cast<IDispatch*>(this);
    // A modal frame over this one object; the page list is freed when it returns.
    hr = ::OleCreatePropertyFrame(owner, 0, 0, L"KivoSheet", 1, &self, pages.cElems, pages.pElems,
                                  LOCALE_USER_DEFAULT, 0, nullptr);
    ::CoTaskMemFree(pages.pElems);
    return hr;
}

HRESULT CKivoSheetControl::Update()
{
    return S_OK;
}

HRESULT CKivoSheetControl::IsUpToDate()
{
    return S_OK;
}

HRESULT CKivoSheetControl::GetUserClassID(CLSID* pClsid)
{
    if (pClsid == nullptr)
        return E_POINTER;
    *pClsid = CLSID_KivoSheet;
    return S_OK;
}

HRESULT CKivoSheetControl::GetUserType(DWORD, LPOLESTR* pszUserType)
{
    if (pszUserType != nullptr)
        *pszUserType = nullptr;
    // OLE_S_USEREG tells the container to read the user type from the registry.
    return OLE_S_USEREG;
}

HRESULT CKivoSheetControl::SetExtent(DWORD dwDrawAspect, SIZEL* psizel)
{
    if (dwDrawAspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (psizel == nullptr)
        return E_POINTER;
    // Only the HIMETRIC size is stored; the window is not moved.
    m_extent = *psizel;
    return S_OK;
}

HRESULT CKivoSheetControl::GetExtent(DWORD dwDrawAspect, SIZEL* psizel)
{
    if (psizel == nullptr)
        return E_POINTER;
    if (dwDrawAspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    *psizel = m_extent;
    return S_OK;
}

HRESULT CKivoSheetControl::Advise(IAdviseSink* pAdvSink, DWORD* pdwConnection)
{
    // The holder is made on the first Advise; a failure to make it answers E_OUTOFMEMORY.
    if (m_oleAdvise == nullptr && FAILED(::CreateOleAdviseHolder(&m_oleAdvise)))
        return E_OUTOFMEMORY;
    return m_oleAdvise->Advise(pAdvSink, pdwConnection);
}

HRESULT CKivoSheetControl::Unadvise(DWORD dwConnection)
{
    if (m_oleAdvise == nullptr)
        return OLE_E_NOCONNECTION;
    return m_oleAdvise->Unadvise(dwConnection);
}

HRESULT CKivoSheetControl::EnumAdvise(IEnumSTATDATA** ppenumAdvise)
{
    if (ppenumAdvise == nullptr)
        return E_POINTER;
    *ppenumAdvise = nullptr;
    // With no holder yet there is nothing to enumerate: S_OK with a null enumerator.
    if (m_oleAdvise == nullptr)
        return S_OK;
    return m_oleAdvise->EnumAdvise(ppenumAdvise);
}

HRESULT CKivoSheetControl::GetMiscStatus(DWORD, DWORD* pdwStatus)
{
    if (pdwStatus == nullptr)
        return E_POINTER;
    *pdwStatus = kMiscStatus;
    return S_OK;
}

HRESULT CKivoSheetControl::SetColorScheme(LOGPALETTE*)
{
    return E_NOTIMPL;
}

// ------------------------------------------------------ in-place activation --

HRESULT CKivoSheetControl::InPlaceActivate(bool uiActivate, LPCRECT posRect)
{
    // Activation runs in three steps, each once: take the in-place site, make the window, activate
    // the UI.
    if (m_clientSite == nullptr)
        return E_UNEXPECTED;
    if (!m_inPlaceActive) {
        IOleInPlaceSite* site = nullptr;
        if (FAILED(m_clientSite->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&site))) || !site)
            return E_FAIL;
        // Only S_OK lets the control activate; S_FALSE refuses like a failure.
        if (site->CanInPlaceActivate() != S_OK) {
            site->Release();
            return E_FAIL;
        }
        site->OnInPlaceActivate();
        // The reference from QueryInterface is kept until InPlaceDeactivate.
        m_inPlaceSite = site;
        m_inPlaceActive = true;
    }
    // An existing window is reused, so posRect is ignored on a second activation.
    if (m_ctrl->GetSafeHwnd() == nullptr) {
        HWND parent = nullptr;
        if (FAILED(m_inPlaceSite->GetWindow(&parent)) || parent == nullptr)
            return E_FAIL;
        RECT pos = {0, 0, 0, 0}, clip = {0, 0, 0, 0};
        OLEINPLACEFRAMEINFO info;
        info.cb = sizeof(info);
        // The frame and document of an earlier activation are let go before GetWindowContext fills
        // them again; its result is not checked, so they stay null if it fails.
        if (m_frame != nullptr) {
            m_frame->Release();
            m_frame = nullptr;
        }
        if (m_doc != nullptr) {
            m_doc->Release();
            m_doc = nullptr;
        }
        m_inPlaceSite->GetWindowContext(&m_frame, &m_doc, &pos, &clip, &info);
        // The verb's rectangle, when given, wins over the site's.
        if (posRect != nullptr)
            pos = *posRect;
        // While CreateControl runs, ActivateInPlace only records the request instead of starting a
        // nested activation; afterwards a recorded request turns this into a UI activation.
        m_activating = true;
        m_uiActivateRequested = false;
        BOOL created = m_ctrl->CreateControl(parent, pos);
        m_activating = false;
        if (!created)
            return E_FAIL;
        if (m_uiActivateRequested)
            uiActivate = true;
    }
    // Shown on every call, so OLEIVERB_SHOW after OLEIVERB_HIDE brings the window back.
    m_ctrl->ShowWindow(SW_SHOW);
    if (uiActivate && !m_uiActive) {
        // Flagged first so that nothing reached from the calls below starts the UI activation
        // again.
        m_uiActive = true;
        m_inPlaceSite->OnUIActivate();
        m_ctrl->SetFocus();
        if (m_frame != nullptr)
            m_frame->SetActiveObject(static_cast<IOleInPlaceActiveObject*>(this), L"KivoSheet");
        if (m_doc != nullptr)
            m_doc->SetActiveObject(static_cast<IOleInPlaceActiveObject*>(this), L"KivoSheet");
        // Null border space: the control asks for no toolbar room.
        if (m_frame != nullptr)
            m_frame->SetBorderSpace(nullptr);
        if (m_doc != nullptr)
            m_doc->SetBorderSpace(nullptr);
    }
    return S_OK;
}

void CKivoSheetControl::ActivateInPlace()
{
    // A control waiting to be freed does not activate.
    if (m_released)
        return;
    // During window creation the activation in progress takes the request.
    if (m_activating) {
        m_uiActivateRequested = true;
        return;
    }
    // Without a site there is nothing to activate into.
    if (m_clientSite != nullptr)
        InPlaceActivate(true, nullptr);
}

HRESULT CKivoSheetControl::GetWindow(HWND* phwnd)
{
    if (phwnd == nullptr)
        return E_POINTER;
    *phwnd = m_ctrl->GetSafeHwnd();
    // No window yet gives a null handle and E_FAIL.
    return *phwnd != nullptr ? S_OK : E_FAIL;
}

HRESULT CKivoSheetControl::ContextSensitiveHelp(BOOL)
{
    return E_NOTIMPL;
}

HRESULT CKivoSheetControl::InPlaceDeactivate()
{
    if (!m_inPlaceActive)
        return S_OK;
    // The UI goes before the window, and the window before the site hears of the deactivation; the
    // frame and document stay held until the next activation or the destructor.
    UIDeactivate();
    m_inPlaceActive = false;
    if (m_ctrl->GetSafeHwnd() != nullptr)
        m_ctrl->DestroyWindow();
    if (m_inPlaceSite != nullptr) {
        m_inPlaceSite->OnInPlaceDeactivate();
        m_inPlaceSite->Release();
        m_inPlaceSite = nullptr;
    }
    return S_OK;
}

HRESULT CKivoSheetControl::UIDeactivate()
{
    // Repeated calls do nothing, so InPlaceDeactivate may call it unconditionally.
    if (!m_uiActive)
        return S_OK;
    m_uiActive = false;
    if (m_frame != nullptr)
        m_frame->SetActiveObject(nullptr, nullptr);
    if (m_doc != nullptr)
        m_doc->SetActiveObject(nullptr, nullptr);
    if (m_inPlaceSite != nullptr)
        m_inPlaceSite->OnUIDeactivate(FALSE);
    return S_OK;
}

HRESULT CKivoSheetControl::SetObjectRects(LPCRECT lprcPosRect, LPCRECT)
{
    if (lprcPosRect == nullptr)
        return E_POINTER;
    // The clip rectangle is ignored; without a window nothing moves.
    if (m_ctrl->GetSafeHwnd() != nullptr)
        m_ctrl->MoveWindow(lprcPosRect, TRUE);
    return S_OK;
}

HRESULT CKivoSheetControl::ReactivateAndUndo()
{
    return E_NOTIMPL;
}

HRESULT CKivoSheetControl::TranslateAccelerator(LPMSG lpmsg)
{
    CCallGuard busy(*this);
    // S_OK means the grid used the key; S_FALSE leaves it to the container.
    return m_ctrl->PreTranslateKey(lpmsg) ? S_OK : S_FALSE;
}

HRESULT CKivoSheetControl::OnFrameWindowActivate(BOOL)
{
    return S_OK;
}

HRESULT CKivoSheetControl::OnDocWindowActivate(BOOL)
{
    return S_OK;
}

HRESULT CKivoSheetControl::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL)
{
    return S_OK;
}

HRESULT CKivoSheetControl::EnableModeless(BOOL)
{
    return S_OK;
}

// --------------------------------------------------------------- IOleControl --

HRESULT CKivoSheetControl::GetControlInfo(CONTROLINFO* pCI)
{
    if (pCI == nullptr)
        return E_POINTER;
    pCI->cb = sizeof(CONTROLINFO);
    // The control declares no accelerators or mnemonics.
    pCI->hAccel = nullptr;
    pCI->cAccel = 0;
    pCI->dwFlags = 0;
    return S_OK;
}

HRESULT CKivoSheetControl::OnMnemonic(MSG*)
{
    return S_OK;
}

HRESULT CKivoSheetControl::OnAmbientPropertyChange(DISPID dispID)
{
    // DISPID_UNKNOWN means several ambient properties may have changed, so user mode is read
    // again.
    if (dispID == kAmbientUserMode || dispID == DISPID_UNKNOWN)
        ReadAmbientUserMode();
    return S_OK;
}

HRESULT CKivoSheetControl::FreezeEvents(BOOL bFreeze)
{
    // Freezes nest; an extra unfreeze at zero is ignored. Events fired while frozen are dropped,
    // not queued.
    if (bFreeze)
        ++m_freezeCount;
    else if (m_freezeCount > 0)
        --m_freezeCount;
    return S_OK;
}

// -------------------------------------------------------------- IViewObject2 --

HRESULT CKivoSheetControl::Draw(DWORD dwDrawAspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC hdcDraw,
                                LPCRECTL lprcBounds, LPCRECTL, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR)
{
    if (dwDrawAspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (hdcDraw == nullptr)
        return E_INVALIDARG;
    // Bounds come from the caller, else the window's client area, else an empty rectangle.
    RECT bounds = {0, 0, 0, 0};
    if (lprcBounds != nullptr) {
        bounds.left = lprcBounds->left;
        bounds.top = lprcBounds->top;
        bounds.right = lprcBounds->right;
        bounds.bottom = lprcBounds->bottom;
    } else if (m_ctrl->GetSafeHwnd() != nullptr) {
        m_ctrl->GetClientRect(&bounds);
    }
    CDC dc;
    // The DC stays the container's: attached only for the draw and detached before dc leaves
    // scope.
    dc.Attach(hdcDraw);
    m_ctrl->OnDraw(dc, bounds);
    dc.Detach();
    return S_OK;
}

HRESULT CKivoSheetControl::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** ppColorSet)
{
    if (ppColorSet != nullptr)
        *ppColorSet = nullptr;
    // S_FALSE: the control uses no palette of its own.
    return S_FALSE;
}

HRESULT CKivoSheetControl::Freeze(DWORD, LONG, void*, DWORD*)
{
    return E_NOTIMPL;
}

HRESULT CKivoSheetControl::Unfreeze(DWORD)
{
    return E_NOTIMPL;
}

HRESULT CKivoSheetControl::SetAdvise(DWORD aspects, DWORD advf, IAdviseSink* pAdvSink)
{
    // One view sink at a time; the new one gains its reference before the old one loses its.
    if (pAdvSink != nullptr)
        pAdvSink->AddRef();
    if (m_viewAdvise != nullptr)
        m_viewAdvise->Release();
    m_viewAdvise = pAdvSink;
    m_viewAdviseAspects = aspects;
    m_viewAdviseFlags = advf;
    return S_OK;
}

HRESULT CKivoSheetControl::GetAdvise(DWORD* pAspects, DWORD* pAdvf, IAdviseSink** ppAdvSink)
{
    if (pAspects != nullptr)
        *pAspects = m_viewAdviseAspects;
    if (pAdvf != nullptr)
        *pAdvf = m_viewAdviseFlags;
    if (ppAdvSink != nullptr) {
        *ppAdvSink = m_viewAdvise;
        if (m_viewAdvise != nullptr)
            m_viewAdvise->AddRef();
    }
    return S_OK;
}

HRESULT CKivoSheetControl::GetExtent(DWORD dwDrawAspect, LONG, DVTARGETDEVICE*, LPSIZEL lpsizel)
{
    // The target device and lindex are ignored; the answer is the OLE extent.
    return GetExtent(dwDrawAspect, lpsizel);
}

// --------------------------------------------------------------- persistence --
// The control keeps no properties of its own beyond its version number; a
// sheet's content moves only through the file, string and stream members.

HRESULT CKivoSheetControl::GetClassID(CLSID* pClassID)
{
    if (pClassID == nullptr)
        return E_POINTER;
    *pClassID = CLSID_KivoSheet;
    return S_OK;
}

HRESULT CKivoSheetControl::IsDirty()
{
    // m_dirty is set through SetModified and cleared by loads and by saves asked to clear it.
    return m_dirty ? S_OK : S_FALSE;
}

HRESULT CKivoSheetControl::Load(LPSTREAM pStm)
{
    if (pStm == nullptr)
        return E_POINTER;
    // Exactly the version number's bytes are read: what follows in the
    // stream belongs to the container.
    BYTE bytes[CControlPersist::kStreamSize] = {};
    ULONG got = 0;
    // Reads until the buffer is full, a read fails, or one read returns no bytes (the end of the
    // stream).
    while (got < sizeof bytes) {
        ULONG n = 0;
        HRESULT hr = pStm->Read(bytes + got, sizeof bytes - got, &n);
        if (FAILED(hr))
            return hr;
        if (n == 0)
            break;
        // Clamped so that a stream reporting more bytes than asked cannot push got past the
        // buffer.
        got += n < sizeof bytes - got ? n : sizeof bytes - got;
    }
    // The dirty flag clears only when the load succeeded.
    const HRESULT hr = PersistResult(m_persist.LoadStream(bytes, got));
    if (SUCCEEDED(hr))
        m_dirty = false;
    return hr;
}

HRESULT CKivoSheetControl::Save(LPSTREAM pStm, BOOL fClearDirty)
{
    if (pStm == nullptr)
        return E_POINTER;
    BYTE bytes[CControlPersist::kStreamSize];
    // Always the same fixed number of bytes, matching GetSizeMax.
    CControlPersist::SaveStream(bytes);
    ULONG written = 0;
    HRESULT hr = pStm->Write(bytes, sizeof bytes, &written);
    if (FAILED(hr))
        return hr;
    // A write that stops short is reported as a full medium.
    if (written != sizeof bytes)
        return STG_E_MEDIUMFULL;
    if (fClearDirty)
        m_dirty = false;
    return S_OK;
}

HRESULT CKivoSheetControl::GetSizeMax(ULARGE_INTEGER* pCbSize)
{
    if (pCbSize == nullptr)
        return E_POINTER;
    pCbSize->QuadPart = CControlPersist::kStreamSize;
    return S_OK;
}

HRESULT CKivoSheetControl::InitNew()
{
    // A new control starts from the default state and unmodified.
    m_persist.Reset();
    m_dirty = false;
    return S_OK;
}

HRESULT CKivoSheetControl::Load(IPropertyBag* pPropBag, IErrorLog* pErrorLog)
{
    if (pPropBag == nullptr)
        return E_POINTER;
    // The bag answers its value in the kind it holds (VT_EMPTY asks for that).
    CPersistBagValue value;
    VARIANT v;
    ::VariantInit(&v);
    // A failed Read (the entry is absent) leaves value default-constructed, and LoadBag judges
    // that.
    if (SUCCEEDED(pPropBag->Read(kVersionName, &v, pErrorLog)))
        value = BagValue(v);
    ::VariantClear(&v);
    const HRESULT hr = PersistResult(m_persist.LoadBag(value));
    if (FAILED(hr)) {
        // The container hears which value it could not give us.
        if (pErrorLog != nullptr) {
            EXCEPINFO error = {};
            error.bstrSource = ::SysAllocString(L"KivoSheet");
            // Only a type mismatch gets the not-a-number text; every other failure gets the other
            // one.
            error.bstrDescription = ::SysAllocString(hr == DISP_E_TYPEMISMATCH ? L"_Version is not a number"
                                                                                : L"_Version is not 65536");
            error.scode = hr;
            pErrorLog->AddError(kVersionName, &error);
            ::SysFreeString(error.bstrSource);
            ::SysFreeString(error.bstrDescription);
        }
        return hr;
    }
    m_dirty = false;
    return S_OK;
}

HRESULT CKivoSheetControl::Save(IPropertyBag* pPropBag, BOOL fClearDirty, BOOL)
{
    if (pPropBag == nullptr)
        return E_POINTER;
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    // Written as VT_I4, the kind BagValue reads back as a number.
    v.lVal = CControlPersist::BagNumber();
    HRESULT hr = pPropBag->Write(kVersionName, &v);
    if (FAILED(hr))
        return hr;
    if (fClearDirty)
        m_dirty = false;
    return S_OK;
}

// --------------------------------------------------------- connection points --

HRESULT CKivoSheetControl::EnumConnectionPoints(IEnumConnectionPoints** ppEnum)
{
    // The control has one connection point: _DKivoSheetEvents.
    std::vector<IConnectionPoint*> points(1, &m_events);
    // The enumerator covers the single event connection point.
    return CreateConnectionPointEnum(points, ppEnum);
}

HRESULT CKivoSheetControl::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP)
{
    if (ppCP == nullptr)
        return E_POINTER;
    *ppCP = nullptr;
    // Only the event dispinterface has a connection point.
    if (!IsEqualIID(riid, DIID__DKivoSheetEvents))
        return CONNECT_E_NOCONNECTION;
    *ppCP = &m_events;
    // The reference lands on the control, since the connection point shares its count.
    m_events.AddRef();
    return S_OK;
}

void CKivoSheetControl::FireEvent(const CMemberInfo& event, CDispArg* args)
{
    // A container that froze events does not receive them, and a host that
    // let go of the control hears nothing more of it.
    if (m_freezeCount > 0 || m_released)
        return;
    CCallGuard busy(*this);   // a handler may let go of the control
    // Each sink comes with its own reference, so a handler that unadvises during the loop cannot
    // free one still being called; each is released after its call.
    std::vector<IDispatch*> sinks = m_events.Sinks();
    if (sinks.empty())
        return;
    const int n = event.argc;
    // By-reference storage the sinks write into.
    std::vector<LONG> longs(static_cast<size_t>(n));
    std::vector<SHORT> shorts(static_cast<size_t>(n));
    std::vector<BSTR> strings(static_cast<size_t>(n), nullptr);
    // At least one VARIANT so that the vector is never empty.
    std::vector<VARIANT> vars(static_cast<size_t>(n > 0 ? n : 1));
    for (int i = 0; i < n; ++i) {
        // With two arguments, argument 0 goes to vars[1] and argument 1 to vars[0], the order
        // IDispatch expects.
        VARIANT& v = vars[static_cast<size_t>(n - 1 - i)];   // last argument first
        ::VariantInit(&v);
        const CDispArg& a = args[i];
        switch (event.args[i]) {
        case DispType::Long: v.vt = VT_I4; v.lVal = a.l; break;
        case DispType::Short: v.vt = VT_I2; v.iVal = a.s; break;
        case DispType::String:
            // Kept in strings so the BSTR outlives every sink's call and is freed at the end.
            strings[static_cast<size_t>(i)] = ComNewString(a.str);
            v.vt = VT_BSTR;
            v.bstrVal = strings[static_cast<size_t>(i)];
            break;
        case DispType::RefLong:
            longs[static_cast<size_t>(i)] = a.l;
            v.vt = VT_BYREF | VT_I4;
            v.plVal = &longs[static_cast<size_t>(i)];
            break;
        case DispType::RefShort:
            shorts[static_cast<size_t>(i)] = a.s;
            v.vt = VT_BYREF | VT_I2;
            v.piVal = &shorts[static_cast<size_t>(i)];
            break;
        case DispType::RefString:
            strings[static_cast<size_t>(i)] = ComNewString(a.str);
            v.vt = VT_BYREF | VT_BSTR;
            // The sink gets a pointer into strings, so what sits there after all the calls is read
            // back and freed.
            v.pbstrVal = &strings[static_cast<size_t>(i)];
            break;
        // Other kinds stay VT_EMPTY.
        default:
            break;
        }
    }
    DISPPARAMS params = {n > 0 ? vars.data() : nullptr, nullptr, static_cast<UINT>(n), 0};
    for (IDispatch* sink : sinks) {
        VARIANT result;
        ::VariantInit(&result);
        // Every sink gets the same params, so a by-reference value one sink changes is what the
        // next one sees; results and failures are ignored.
        sink->Invoke(event.dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr,
                     nullptr);
        ::VariantClear(&result);
        sink->Release();
    }
    // By-reference values go back into args for the grid, and every BSTR made above is freed.
    for (int i = 0; i < n; ++i) {
        CDispArg& a = args[i];
        switch (event.args[i]) {
        case DispType::RefLong: a.l = longs[static_cast<size_t>(i)]; break;
        case DispType::RefShort: a.s = shorts[static_cast<size_t>(i)]; break;
        case DispType::RefString: a.str = ComString(strings[static_cast<size_t>(i)]); break;
        default: break;
        }
        if (strings[static_cast<size_t>(i)] != nullptr)
            ::SysFreeString(strings[static_cast<size_t>(i)]);
    }
}

// ------------------------------------------------------------ class info etc --

HRESULT CKivoSheetControl::GetClassInfo(ITypeInfo** ppTI)
{
    // The coclass description, for containers that read the control's events from it.
    return KivoTypeInfo(CLSID_KivoSheet, ppTI);
}

HRESULT CKivoSheetControl::GetGUID(DWORD dwGuidKind, GUID* pGUID)
{
    if (pGUID == nullptr)
        return E_POINTER;
    // Only the default source dispinterface is answered; any other kind gives GUID_NULL and
    // E_INVALIDARG.
    if (dwGuidKind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) {
        *pGUID = GUID_NULL;
        return E_INVALIDARG;
    }
    *pGUID = DIID__DKivoSheetEvents;
    return S_OK;
}

HRESULT CKivoSheetControl::GetPages(CAUUID* pPages)
{
    if (pPages == nullptr)
        return E_POINTER;
    // Allocated with CoTaskMemAlloc because the caller frees it with CoTaskMemFree, as
    // ShowPropertyPages does.
    pPages->pElems = static_cast<GUID*>(::CoTaskMemAlloc(sizeof(GUID)));
    if (pPages->pElems == nullptr) {
        pPages->cElems = 0;
        return E_OUTOFMEMORY;
    }
    pPages->cElems = 1;
    pPages->pElems[0] = CLSID_KivoSheetPropPage;
    return S_OK;
}

// ------------------------------------------------------------- host services --

bool CKivoSheetControl::IsUserMode()
{
    // The grid asks this to tell run mode from design mode.
    return m_userMode;
}

void CKivoSheetControl::SetModified()
{
    // The grid calls this on a change; IsDirty then answers S_OK until the next load or clearing
    // save.
    m_dirty = true;
}

void CKivoSheetControl::ShowAboutBox()
{
    // The owner is null when the control has no window.
    HWND owner = m_ctrl->GetSafeHwnd();
    // Lives on the stack for the whole modal dialog, which reaches it through its creation
    // parameter.
    CControlAboutDlg about;
    ::DialogBoxParamA(KivoModuleInstance(), MAKEINTRESOURCEA(CControlAboutDlg::kDialogId), owner, AboutProc,
                      reinterpret_cast<LPARAM>(&about));
}

// ----------------------------------------------------------- connection point --

CEventConnectionPoint::~CEventConnectionPoint()
{
    // The control's destructor calls this too; the second call finds the list empty.
    ReleaseAll();
}

HRESULT CEventConnectionPoint::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IConnectionPoint)) {
        *ppv = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

ULONG CEventConnectionPoint::AddRef()
{
    // The connection point is a member of the control and shares its count, so a reference to it
    // keeps the whole control alive.
    return m_owner.AddRef();
}

ULONG CEventConnectionPoint::Release()
{
    return m_owner.Release();
}

HRESULT CEventConnectionPoint::GetConnectionInterface(IID* pIID)
{
    if (pIID == nullptr)
        return E_POINTER;
    *pIID = DIID__DKivoSheetEvents;
    return S_OK;
}

HRESULT CEventConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** ppCPC)
{
    if (ppCPC == nullptr)
        return E_POINTER;
    *ppCPC = static_cast<IConnectionPointContainer*>(&m_owner);
    m_owner.AddRef();
    return S_OK;
}

HRESULT CEventConnectionPoint::Advise(IUnknown* pUnkSink, DWORD* pdwCookie)
{
    if (pdwCookie == nullptr)
        return E_POINTER;
    *pdwCookie = 0;
    if (pUnkSink == nullptr)
        return E_POINTER;
    IDispatch* sink = nullptr;
    // The event dispinterface is asked for first, plain IDispatch second; the reference from the
    // query is kept until Unadvise or ReleaseAll.
    if (FAILED(pUnkSink->QueryInterface(DIID__DKivoSheetEvents, reinterpret_cast<void**>(&sink))) || !sink) {
        sink = nullptr;
        if (FAILED(pUnkSink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&sink))) || !sink)
            return CONNECT_E_CANNOTCONNECT;
    }
    // Each Advise gets the next cookie, so one sink advised twice holds two connections.
    Connection c = {m_nextCookie++, sink};
    m_connections.push_back(c);
    *pdwCookie = c.cookie;
    return S_OK;
}

HRESULT CEventConnectionPoint::Unadvise(DWORD dwCookie)
{
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
        if (it->cookie == dwCookie) {
            IDispatch* sink = it->sink;
            // Erased before Release so that a sink whose release calls back into this point finds
            // the list already up to date.
            m_connections.erase(it);
            sink->Release();
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

HRESULT CEventConnectionPoint::EnumConnections(IEnumConnections** ppEnum)
{
    std::vector<CONNECTDATA> connections;
    for (const Connection& c : m_connections) {
        CONNECTDATA data;
        // Each sink is paired with its cookie in the order they were advised.
        data.pUnk = c.sink;
        data.dwCookie = c.cookie;
        connections.push_back(data);
    }
    return CreateConnectionEnum(connections, ppEnum);
}

std::vector<IDispatch*> CEventConnectionPoint::Sinks()
{
    std::vector<IDispatch*> sinks;
    for (const Connection& c : m_connections) {
        // Each copy holds a reference the caller must release, as FireEvent does.
        c.sink->AddRef();
        sinks.push_back(c.sink);
    }
    return sinks;
}

void CEventConnectionPoint::ReleaseAll()
{
    std::vector<Connection> old;
    // Swapped out first so the list is empty before any Release runs; a sink that calls Unadvise
    // from its release finds nothing to erase.
    old.swap(m_connections);
    for (const Connection& c : old)
        c.sink->Release();
}
