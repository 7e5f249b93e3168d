// Control ids of the test dialogs, shared by commdlg.rc and the tests.
#define IDC_PLAINLABEL 100
#define IDC_PLAIN 101
#define IDC_DRAWN 102
#define IDC_DRAWNLIST 103
#define IDC_NOTE 500
