// The program: the application object over the app library.
#include "app/primavera_app.h"

wxIMPLEMENT_APP(PrimaveraApp);
