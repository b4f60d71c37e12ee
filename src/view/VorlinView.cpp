#include "view/VorlinView.h"

CVorlinView::CVorlinView(CVorlinDoc *document) : doc(document) {}
