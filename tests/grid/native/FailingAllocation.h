// Memory that runs out on purpose: the test program's operator new fails
// once, at a chosen call, as an allocation fails when a host's address space
// is used up. Defined in failing_allocation.cpp for the whole test program.
#pragma once

namespace failalloc {

// Arms the failure: the allocation nCalls calls from now (0 = the next one)
// throws std::bad_alloc; the others go on as usual.
void FailAfter(long nCalls);
// Disarms it; true when the armed failure was thrown.
bool Disarm();
// The allocations counted since the last Count() call or arming.
long Count();

// Arms a failure for its lifetime.
class Armed {
public:
    explicit Armed(long nCalls) { FailAfter(nCalls); }
    ~Armed() { Disarm(); }
    Armed(const Armed&) = delete;
    Armed& operator=(const Armed&) = delete;
};

}  // namespace failalloc
