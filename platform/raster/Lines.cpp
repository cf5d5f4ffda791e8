// placeholder until its owner fills it in
#include "Raster.h"

void DrawLine(TSurface&, TPoint, TPoint, const TRasterPen&) {}
