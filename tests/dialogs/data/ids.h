// Control ids of the test dialogs, shared by dialogs.rc and the tests.
#define IDC_LABEL 100
#define IDC_LIST 200
#define IDC_SORTED 202
#define IDC_CHECK 203
#define IDC_DEFAULT 204
#define IDC_OTHER 205
#define IDC_EDIT 206
#define IDC_PICTURE 150
#define IDC_RADIO1 301
#define IDC_RADIO2 302
#define IDC_RADIO3 303
#define IDC_GROUP 310
#define IDC_LISTLABEL 101
#define IDI_SQUARE 150
