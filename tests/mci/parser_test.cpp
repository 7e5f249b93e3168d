// The command parser alone, as a table, and mciSendString's handling of names, replies and
// over-long commands (no device needs to open for these).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mmsystem/mci_parser.h"
#include "windows.h"

using win16::mci::Command;
using win16::mci::ParseCommand;
using win16::mci::SeekTarget;
using win16::mci::StatusItem;
using win16::mci::Verb;

namespace {

struct OpenCase {
  const char* text;
  const char* device;
  const char* element;
  const char* alias;
  const char* name;
};

TEST(MciParser, OpenSplitsDeviceElementAndAlias) {
  const OpenCase cases[] = {
      {"open /tmp/a.mid alias doit", "", "/tmp/a.mid", "doit", "doit"},
      {"OPEN sequencer!/tmp/a.mid ALIAS doit", "sequencer", "/tmp/a.mid", "doit", "doit"},
      {"open \"/tmp/a b.mid\" alias doit", "", "/tmp/a b.mid", "doit", "doit"},
      {"open sequencer!\"/tmp/x y/alias z.mid\" alias doit", "sequencer", "/tmp/x y/alias z.mid",
       "doit", "doit"},
      {"open \"/tmp/wow!.mid\"", "", "/tmp/wow!.mid", "", "/tmp/wow!.mid"},
      {"open /tmp/a.avi type avivideo", "avivideo", "/tmp/a.avi", "", "/tmp/a.avi"},
      {"  open\t/tmp/a.mid   alias   \"my clip\"  shareable wait ", "", "/tmp/a.mid", "my clip",
       "my clip"},
      {"open \"/tmp/say \"\"hi\"\".mid\" alias q", "", "/tmp/say \"hi\".mid", "q", "q"},
      {"open \"alias\" alias alias", "", "alias", "alias", "alias"},
  };
  for (const OpenCase& c : cases) {
    Command cmd;
    ASSERT_EQ(ParseCommand(c.text, &cmd), 0u) << c.text;
    EXPECT_EQ(cmd.verb, Verb::Open) << c.text;
    EXPECT_EQ(cmd.device, c.device) << c.text;
    EXPECT_EQ(cmd.element, c.element) << c.text;
    EXPECT_EQ(cmd.alias, c.alias) << c.text;
    EXPECT_EQ(cmd.name, c.name) << c.text;
  }
}

TEST(MciParser, OtherCommandsAndTheirArguments) {
  Command c;
  ASSERT_EQ(ParseCommand("play doit from 10 to 900 wait", &c), 0u);
  EXPECT_EQ(c.verb, Verb::Play);
  EXPECT_EQ(c.name, "doit");
  EXPECT_EQ(c.from, 10u);
  EXPECT_EQ(c.to, 900u);
  EXPECT_TRUE(c.wait);

  ASSERT_EQ(ParseCommand("status \"my clip\" Position", &c), 0u);
  EXPECT_EQ(c.name, "my clip");
  EXPECT_EQ(c.item, StatusItem::Position);

  ASSERT_EQ(ParseCommand("seek doit to end", &c), 0u);
  EXPECT_EQ(c.seek, SeekTarget::End);
  ASSERT_EQ(ParseCommand("seek doit to 4294967295", &c), 0u);
  EXPECT_EQ(c.seek, SeekTarget::Position);
  EXPECT_EQ(c.seekTo, 4294967295u);

  ASSERT_EQ(ParseCommand("close all", &c), 0u);
  EXPECT_TRUE(c.all);
  ASSERT_EQ(ParseCommand("close \"all\"", &c), 0u);  // a device named all, not every device
  EXPECT_FALSE(c.all);
}

TEST(MciParser, Errors) {
  const struct {
    const char* text;
    MCIERROR error;
  } cases[] = {
      {"", MCIERR_MISSING_COMMAND_STRING},
      {"   ", MCIERR_MISSING_COMMAND_STRING},
      {"jump doit", MCIERR_UNRECOGNIZED_COMMAND},
      {"\"play\" doit", MCIERR_UNRECOGNIZED_COMMAND},
      {"play", MCIERR_MISSING_DEVICE_NAME},
      {"open", MCIERR_MISSING_DEVICE_NAME},
      {"open \"\" alias doit", MCIERR_MISSING_DEVICE_NAME},
      {"open !/tmp/a.mid", MCIERR_MISSING_DEVICE_NAME},
      {"open sequencer!", MCIERR_FILENAME_REQUIRED},
      {"open /tmp/a.mid alias", MCIERR_MISSING_STRING_ARGUMENT},
      {"open /tmp/a.mid type", MCIERR_MISSING_STRING_ARGUMENT},
      {"open /tmp/a.mid alias a alias b", MCIERR_DUPLICATE_FLAGS},
      {"open sequencer!/tmp/a.mid type sequencer", MCIERR_DUPLICATE_FLAGS},
      {"open /tmp/a b.mid alias doit", MCIERR_UNRECOGNIZED_KEYWORD},
      {"open \"/tmp/a.mid alias doit", MCIERR_NO_CLOSING_QUOTE},
      {"open /tmp/a.mid \"alias\" doit", MCIERR_UNRECOGNIZED_KEYWORD},
      {"play doit from", MCIERR_MISSING_PARAMETER},
      {"play doit from x1", MCIERR_BAD_INTEGER},
      {"play doit from -1", MCIERR_BAD_INTEGER},
      {"play doit to 4294967296", MCIERR_BAD_INTEGER},
      {"play doit from 1 from 2", MCIERR_DUPLICATE_FLAGS},
      {"play doit loudly", MCIERR_UNRECOGNIZED_KEYWORD},
      {"play all", MCIERR_CANNOT_USE_ALL},
      {"status doit", MCIERR_MISSING_PARAMETER},
      {"status doit colour", MCIERR_UNRECOGNIZED_KEYWORD},
      {"status doit mode mode", MCIERR_UNRECOGNIZED_KEYWORD},
      {"seek doit", MCIERR_MISSING_PARAMETER},
      {"seek doit to", MCIERR_MISSING_PARAMETER},
      {"seek doit to middle", MCIERR_BAD_INTEGER},
      {"stop doit now", MCIERR_UNRECOGNIZED_KEYWORD},
      {"stop doit wait wait", MCIERR_DUPLICATE_FLAGS},
  };
  for (const auto& c : cases) {
    Command cmd;
    EXPECT_EQ(ParseCommand(c.text, &cmd), c.error) << c.text;
  }
}

TEST(MciParser, CommandLengthLimit) {
  std::string name(1024 - strlen("stop "), 'x');
  Command c;
  EXPECT_EQ(ParseCommand("stop " + name, &c), 0u);
  EXPECT_EQ(ParseCommand("stop " + name + "x", &c), MCIERR_PARAM_OVERFLOW);
  // Through the API as well, where the text need not even end within reach.
  std::string huge = "close " + std::string(100000, 'y');
  EXPECT_EQ(mciSendString(huge.c_str(), nullptr, 0, 0), MCIERR_PARAM_OVERFLOW);
}

TEST(MciSendString, UnknownNamesAndNullArguments) {
  char reply[16] = "junk";
  EXPECT_EQ(mciSendString("status nothing mode", reply, sizeof reply, 0),
            MCIERR_INVALID_DEVICE_NAME);
  EXPECT_STREQ(reply, "");  // cleared even on failure
  EXPECT_EQ(mciSendString("close nothing", nullptr, 0, 0), MCIERR_INVALID_DEVICE_NAME);
  EXPECT_EQ(mciSendString("close all", nullptr, 0, 0), 0u);
  EXPECT_EQ(mciSendString("play doit notify", nullptr, 0, 0), MCIERR_UNSUPPORTED_FUNCTION);
  EXPECT_EQ(mciSendString(nullptr, reply, sizeof reply, 0), MCIERR_MISSING_COMMAND_STRING);
  EXPECT_EQ(mciSendString("open /nonexistent/dir/a.mid alias doit", nullptr, 0, 0),
            MCIERR_FILE_NOT_FOUND);
}

TEST(MciGetErrorString, TextsAndShortBuffers) {
  char text[128];
  EXPECT_TRUE(mciGetErrorString(MCIERR_FILE_NOT_FOUND, text, sizeof text));
  EXPECT_NE(std::string(text).find("file"), std::string::npos);
  char small[5] = {'x', 'x', 'x', 'x', 'x'};
  EXPECT_TRUE(mciGetErrorString(MCIERR_FILE_NOT_FOUND, small, 4));
  EXPECT_EQ(strlen(small), 3u);
  EXPECT_EQ(small[4], 'x');
  EXPECT_FALSE(mciGetErrorString(12345, text, sizeof text));
  EXPECT_FALSE(mciGetErrorString(MCIERR_FILE_NOT_FOUND, nullptr, 10));
}

}  // namespace
