// placeholder until its owner fills it in
#include "Raster.h"

void DrawRectangle(TSurface&, TRect, const TRasterPen&, const TRasterBrush&) {}
