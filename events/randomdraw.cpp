// DrawRandomFile: the playable files of each random directory are listed once and kept while
// the directory stays as it was, so that a directory of thousands of files costs one look at
// its own entry per event.
#include "events/randomdraw.h"

#include "app/globals.h"
#include "settings/settings.h"

// A directory's modification stamp has DOS's two-second steps: a change made within the step
// of a listing would not change it. A listing is therefore taken once more when it is four
// seconds old and its stamp has not moved; from then on only a new stamp makes a new listing.
#define SETTLE_MS 4000

typedef struct {
  char dir[TEXTSIZE];
  DWORD stamp;     // the directory's DOS date and time when listed
  DWORD listedAt;  // GetCurrentTime of the listing
  WORD settled;
  HGLOBAL names;    // the names, each with its terminator, one after the other
  HGLOBAL offsets;  // a DWORD per name: where it starts in `names`
  UINT count;
  int last;                 // the index drawn last time, -1 before the first draw
  char lastName[TEXTSIZE];  // its name, which a new listing may hold at another index
} RandomListing;

static RandomListing s_listings[4];
static DWORD s_random;

int RandomNameNumber(LPCSTR value) {
  char name[16];
  int n = lstrlen(value);
  // "<randomN>" is nine characters, "<randomN>." ten.
  if (n != 9 && !(n == 10 && value[9] == '.')) return 0;
  lstrcpyn(name, value, 10);
  for (int i = 1; i <= 4; ++i) {
    char candidate[16];
    wsprintf(candidate, "<random%d>", i);
    if (lstrcmpi(name, candidate) == 0) return i;
  }
  return 0;
}

UINT PickRandomIndex(UINT count, int last, DWORD r) {
  if (count < 2) return 0;
  if (last < 0 || (UINT)last >= count) return (UINT)(r % count);
  UINT pick = (UINT)(r % (count - 1));  // one of the others, each as likely
  return pick >= (UINT)last ? pick + 1 : pick;
}

// xorshift32, seeded from the clock on first use.
static DWORD NextRandom(void) {
  if (s_random == 0) s_random = GetCurrentTime() | 1;
  s_random ^= s_random << 13;
  s_random ^= s_random >> 17;
  s_random ^= s_random << 5;
  return s_random;
}

static BOOL IsPlayable(LPCSTR name) {
  int n = lstrlen(name);
  if (n < 5 || name[n - 4] != '.') return FALSE;
  LPCSTR ext = name + n - 3;
  if (lstrcmpi(ext, "WAV") == 0) return g_waveDevices != 0;
  if (lstrcmpi(ext, "MID") == 0) return g_midiDevices != 0;
  if (lstrcmpi(ext, "AVI") == 0) return g_aviAvailable != 0;
  return FALSE;
}

// The directory's own entry: its "." (which also covers a trailing separator and the root).
static BOOL DirectoryStamp(LPCSTR dir, DWORD* stamp) {
  char self[TEXTSIZE + 4];
  DOSFINDDATA found;
  int n = lstrlen(dir);
  BOOL slash = n > 0 && (dir[n - 1] == '/' || dir[n - 1] == '\\');
  wsprintf(self, slash ? "%s." : "%s/.", dir);
  if (DOS3FindFirst(self, _A_SUBDIR | _A_HIDDEN, &found) != 0 || !(found.attrib & _A_SUBDIR))
    return FALSE;
  *stamp = MAKELONG(found.wr_time, found.wr_date);
  return TRUE;
}

static LPCSTR NameAt(LPCSTR names, const DWORD* offsets, UINT index) {
  return names + offsets[index];
}

// The index of the name drawn last time in a new listing, -1 when it is gone.
static int FindLastName(RandomListing* listing) {
  if (listing->lastName[0] == '\0' || listing->count == 0) return -1;
  LPCSTR names = (LPCSTR)GlobalLock(listing->names);
  const DWORD* offsets = (const DWORD*)GlobalLock(listing->offsets);
  int found = -1;
  for (UINT i = 0; i < listing->count && found < 0; ++i)
    if (lstrcmp(NameAt(names, offsets, i), listing->lastName) == 0) found = (int)i;
  GlobalUnlock(listing->offsets);
  GlobalUnlock(listing->names);
  return found;
}

static void ForgetListing(RandomListing* listing) {
  if (listing->names) GlobalFree(listing->names);
  if (listing->offsets) GlobalFree(listing->offsets);
  listing->names = listing->offsets = 0;
  listing->count = 0;
  listing->dir[0] = '\0';
}

// A block at least `need` bytes large, keeping what the old one held.
static BOOL Reserve(HGLOBAL* block, DWORD* size, DWORD need) {
  if (*block && *size >= need) return TRUE;
  DWORD grown = *size ? *size * 2 : 4096;
  while (grown < need) grown *= 2;
  HGLOBAL bigger = GlobalAlloc(GMEM_MOVEABLE, grown);
  if (!bigger) return FALSE;
  if (*block) {
    BYTE* from = (BYTE*)GlobalLock(*block);
    BYTE* to = (BYTE*)GlobalLock(bigger);
    for (DWORD i = 0; i < *size; ++i) to[i] = from[i];
    GlobalUnlock(bigger);
    GlobalUnlock(*block);
    GlobalFree(*block);
  }
  *block = bigger;
  *size = grown;
  return TRUE;
}

static BOOL ListDirectory(RandomListing* listing, LPCSTR dir, DWORD stamp) {
  char pattern[TEXTSIZE + 8];
  DOSFINDDATA found;
  DWORD namesSize = 0, namesUsed = 0, offsetsSize = 0;
  HGLOBAL names = 0, offsets = 0;
  UINT count = 0;
  BOOL ok = TRUE;
  DWORD now = GetCurrentTime();
  BOOL settled = lstrcmp(listing->dir, dir) == 0 && listing->stamp == stamp &&
                 now - listing->listedAt >= SETTLE_MS;

  wsprintf(pattern, "%s/*.*", dir);
  for (UINT done = DOS3FindFirst(pattern, _A_NORMAL | _A_RDONLY, &found); done == 0 && ok;
       done = DOS3FindNext(&found)) {
    if (!IsPlayable(found.name)) continue;
    DWORD length = (DWORD)lstrlen(found.name) + 1;
    ok = Reserve(&names, &namesSize, namesUsed + length) &&
         Reserve(&offsets, &offsetsSize, (count + 1) * sizeof(DWORD));
    if (!ok) break;
    LPSTR text = (LPSTR)GlobalLock(names);
    lstrcpy(text + namesUsed, found.name);
    GlobalUnlock(names);
    DWORD* at = (DWORD*)GlobalLock(offsets);
    at[count++] = namesUsed;
    GlobalUnlock(offsets);
    namesUsed += length;
  }
  ForgetListing(listing);
  if (!ok) {
    if (names) GlobalFree(names);
    if (offsets) GlobalFree(offsets);
    return FALSE;
  }
  lstrcpy(listing->dir, dir);
  listing->stamp = stamp;
  listing->listedAt = now;
  listing->settled = settled;
  listing->names = names;
  listing->offsets = offsets;
  listing->count = count;
  listing->last = FindLastName(listing);
  return TRUE;
}

static BOOL ListingCurrent(RandomListing* listing, LPCSTR dir, DWORD stamp) {
  if (listing->dir[0] == '\0' || lstrcmp(listing->dir, dir) != 0 || listing->stamp != stamp)
    return FALSE;
  return listing->settled || GetCurrentTime() - listing->listedAt < SETTLE_MS;
}

WORD DrawRandomFile(int n, LPSTR path) {
  char dir[TEXTSIZE];
  DWORD stamp;
  if (n < 1 || n > 4 || !GetRandomDirectory(n, dir)) return 0;
  RandomListing* listing = &s_listings[n - 1];
  if (!DirectoryStamp(dir, &stamp)) {
    ForgetListing(listing);
    return 0;
  }
  if (!ListingCurrent(listing, dir, stamp)) {
    // Another directory starts with no last draw.
    if (lstrcmp(listing->dir, dir) != 0) listing->lastName[0] = '\0';
    if (!ListDirectory(listing, dir, stamp)) return 0;
  }
  if (listing->count == 0) return 0;
  UINT pick = PickRandomIndex(listing->count, listing->last, NextRandom());
  listing->last = (int)pick;
  LPCSTR names = (LPCSTR)GlobalLock(listing->names);
  const DWORD* offsets = (const DWORD*)GlobalLock(listing->offsets);
  LPCSTR name = NameAt(names, offsets, pick);
  lstrcpy(listing->lastName, name);
  int dirLength = lstrlen(dir);
  BOOL slash = dirLength > 0 && (dir[dirLength - 1] == '/' || dir[dirLength - 1] == '\\');
  if (dirLength + 1 + lstrlen(name) < TEXTSIZE)
    wsprintf(path, slash ? "%s%s" : "%s/%s", dir, name);
  else
    path[0] = '\0';
  GlobalUnlock(listing->offsets);
  GlobalUnlock(listing->names);
  return path[0] != '\0';
}
