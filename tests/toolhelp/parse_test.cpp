// The crash record parsers, on lines as the kernel and the journal write them.
#include <gtest/gtest.h>

#include <csignal>

#include "drivers/faults.h"

using namespace win16::faults;

TEST(KernelLine, RecognisesFaultLinesInEveryForm) {
  struct Case {
    const char* line;
    int pid;  // 0: not a fault line
    uint16_t interrupt;
  } cases[] = {
      {"6,340,3429979480,-;segv[26914]: segfault at 0 ip 000055ebb9ad7139 sp 00007ffc7bfdc1c0 "
       "error 4 in segv[1139,55ebb9ad7000+1000] likely on CPU 0 (core 0, socket 0)\n",
       26914, 13},
      {"[ 8123.456789] firefox[4711]: segfault at 10 ip 00007f sp 00007ffe error 6 in libxul.so",
       4711, 13},
      {"traps: a.out[812] general protection fault ip:401136 sp:7ffd error:0 in a.out[401000+1000]",
       812, 13},
      {"4,77,1000,-;traps: a.out[99] general protection ip:7f sp:7ffd error:0 in libc.so.6", 99,
       13},
      {"traps: calc[1234] trap divide error ip:55 sp:7ffc error:0 in calc[55+1000]", 1234, 0},
      {"traps: tool[4321] trap invalid opcode ip:55 sp:7ffc error:0 in tool[55+1000]", 4321, 6},
      // A name with brackets and spaces of its own.
      {"traps: Web Content[x][77] trap invalid opcode ip:1 sp:2 error:0", 77, 6},
      // Not faults of a program, or not faults at all.
      {"4,9,1,-;general protection fault, probably for non-canonical address 0xdead: 0000 [#1] SMP",
       0, 0},
      {"6,10,2,-;usb 1-1: new high-speed USB device number 2", 0, 0},
      {"traps: a.out[] trap divide error ip:1", 0, 0},
      {"traps: a.out[-5] trap divide error ip:1", 0, 0},
      {"traps: a.out[99999999999] trap divide error ip:1", 0, 0},
      {" SUBSYSTEM=pci", 0, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto fault = ParseKernelLine(c.line);
    ASSERT_EQ(fault.has_value(), c.pid != 0);
    if (!fault) continue;
    EXPECT_EQ(fault->pid, c.pid);
    EXPECT_EQ(fault->interrupt, c.interrupt);
  }
}

TEST(JournalEntry, CoredumpRecordsAndKernelLines) {
  struct Case {
    const char* json;
    int pid;  // 0: no fault
    uint16_t interrupt;
    std::optional<unsigned> uid;
  } cases[] = {
      {R"({"MESSAGE_ID":"fc2e22bc6ee647b6b90729ab34a250b1","COREDUMP_PID":"501","COREDUMP_UID":"1000","COREDUMP_SIGNAL":"11","__CURSOR":"s=1;i=2"})",
       501, 13, 1000u},
      {R"({"COREDUMP_PID":"502","COREDUMP_UID":"1000","COREDUMP_SIGNAL":"7"})", 502, 13, 1000u},
      {R"({"COREDUMP_PID":"503","COREDUMP_UID":"0","COREDUMP_SIGNAL":"8","COREDUMP_EXE":"/usr/bin/x"})",
       503, 0, 0u},
      {R"({"COREDUMP_PID":"504","COREDUMP_UID":"7","COREDUMP_SIGNAL":"4", "BIN":[1,2,3], "N":null})",
       504, 6, 7u},
      {R"({"_TRANSPORT":"kernel","MESSAGE":"traps: a.out[505] trap divide error ip:1 sp:2 error:0"})",
       505, 0, std::nullopt},
      // An abort is no processor fault; a record without its uid cannot be judged.
      {R"({"COREDUMP_PID":"506","COREDUMP_UID":"1000","COREDUMP_SIGNAL":"6"})", 0, 0, std::nullopt},
      {R"({"COREDUMP_PID":"507","COREDUMP_SIGNAL":"11"})", 0, 0, std::nullopt},
      {R"({"COREDUMP_PID":"x","COREDUMP_UID":"1","COREDUMP_SIGNAL":"11"})", 0, 0, std::nullopt},
      {R"({"_TRANSPORT":"journal","MESSAGE":"traps: a.out[505] trap divide error ip:1"})", 0, 0,
       std::nullopt},
      {R"({"MESSAGE":"escaped \"quote\" \u00e9 \\ done"})", 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto fields = ParseJournalJson(c.json);
    ASSERT_TRUE(fields.has_value());
    auto fault = ParseJournalEntry(*fields);
    ASSERT_EQ(fault.has_value(), c.pid != 0);
    if (!fault) continue;
    EXPECT_EQ(fault->pid, c.pid);
    EXPECT_EQ(fault->interrupt, c.interrupt);
    EXPECT_EQ(fault->uid, c.uid);
  }
}

TEST(JournalJson, DecodesEscapesAndRejectsBrokenLines) {
  auto fields = ParseJournalJson(R"({"A":"x\"y\\z\n\u0041\u00e9"})");
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->at("A"), "x\"y\\z\nA\xc3\xa9");
  for (const char* broken : {"", "{", R"({"A":"x")", R"({"A" "x"})", R"({"A":"x"} trailing)",
                             R"({"A":"\q"})", R"({"A":[1,2})", R"({"A":"\u12"})"}) {
    EXPECT_FALSE(ParseJournalJson(broken)) << broken;
  }
}

TEST(Signals, MapToInterrupts) {
  EXPECT_EQ(InterruptOfSignal(SIGSEGV), 13);
  EXPECT_EQ(InterruptOfSignal(SIGBUS), 13);
  EXPECT_EQ(InterruptOfSignal(SIGFPE), 0);
  EXPECT_EQ(InterruptOfSignal(SIGILL), 6);
  EXPECT_FALSE(InterruptOfSignal(SIGABRT));
  EXPECT_FALSE(InterruptOfSignal(SIGTERM));
}
