// midiOutGetNumDevs: the synthesizer is the one MIDI output, when its driver has a SoundFont.
#include "drivers/midi.h"
#include "mmsystem/mci_device.h"
#include "win16/mmsystem.h"

UINT WINAPI midiOutGetNumDevs(void) {
  // The program takes its device counts just before it looks for the video device.
  win16::mci::RegisterVideoDeviceOnce();
  return win16::drv::Midi().soundFont().empty() ? 0 : 1;
}
