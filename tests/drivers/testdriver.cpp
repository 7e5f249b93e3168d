// A driver library for the loading tests: its entry answers, its unload entry is counted.
namespace {
int* g_unloads = nullptr;
}

extern "C" int win16_test_entry(int* unloads) {
  g_unloads = unloads;
  return 42;
}

extern "C" void win16_driver_unload() {
  if (g_unloads) ++*g_unloads;
}
