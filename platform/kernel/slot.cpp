#include "kernel/handles.h"

namespace win16 {

namespace {
unsigned g_slot = 1;
}

unsigned ThisSlot() { return g_slot; }
void SetThisSlot(unsigned slot) { g_slot = slot; }

}  // namespace win16
