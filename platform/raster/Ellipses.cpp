// placeholder until its owner fills it in
#include "Raster.h"

void DrawEllipse(TSurface&, TRect, const TRasterPen&, const TRasterBrush&) {}
