// Identifiers shared by tinko.rc and the code: menu commands, string ids, dialog controls.
// Only #define lines here: the resource compiler reads this file too.
#pragma once

// System menu
#define IDM_ABOUT 100

// Icon
#define IDI_TINKO 150

// Event keys: the system view's string ids, then the other views'
#define IDS_SYSTEMBASE 100
#define IDS_SYSTEMSTART 100
#define IDS_SYSTEMEXIT 101
#define IDS_ICONHAND 102
#define IDS_ICONQUESTION 103
#define IDS_ICONEXCLAMATION 104
#define IDS_ICONASTERISK 105
#define IDS_GPFAULT 106
#define IDS_MOUSECLICK 107
#define IDS_KEYCLICK 108
#define IDS_APPBASE 200
#define IDS_APPOPEN 200
#define IDS_APPCLOSE 201
#define IDS_APPMAXIMIZE 202
#define IDS_APPMINIMIZE 203
#define IDS_APPRESTORE 204
#define IDS_APPUNZOOM 205
#define IDS_APPMOVESIZE 206

// MAINDLG
#define IDC_EVENTLABEL 100
#define IDC_FILESLABEL 101
#define IDC_EVENTLIST 200
#define IDC_PATHLABEL 201
#define IDC_FILELIST 202
#define IDC_ENABLE 203
#define IDC_SYSTEMEVENTS 204
#define IDC_GENERICEVENTS 205
#define IDC_APPLICATION 206
#define IDC_VIEWLABEL 210
#define IDC_TEST 211
#define IDC_HELP 212
#define IDC_HIDEICON 213
#define IDC_RANDOM 214

// ABOUT
#define IDC_ABOUTTITLE 101
#define IDC_ABOUTNOTICE 102
#define IDC_ABOUTPUBLISHER 103
#define IDC_ABOUTDISTRIBUTOR 104
#define IDC_ABOUTDISTSTREET 105
#define IDC_ABOUTDISTTOWN 106
#define IDC_ABOUTDISTPHONE 107
#define IDC_ABOUTICON 150
#define IDC_ABOUTPUBLISHEDBY 301
#define IDC_ABOUTPUBBOX 302
#define IDC_ABOUTPUBTOWN 303
#define IDC_ABOUTDISTRIBUTEDBY 304
#define IDC_ABOUTVERSION 305
#define IDC_ABOUTPUBBBS 306

// WHICH
#define IDC_RANDOM1 100
#define IDC_RANDOM2 101
#define IDC_RANDOM3 1000
#define IDC_RANDOM4 1001
#define IDC_WHICHTEXT 305

// RANDOMDLG (the open-file dialog's own control ids, plus the instruction)
#define IDC_RANDOMINSTRUCTION 1280
#define ID_SELECTFIRSTFILE 1281
