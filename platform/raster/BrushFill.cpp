// placeholder until its owner fills it in
#include "Raster.h"

void FillBrushSpan(TSpanWriter&, const TRasterBrush&, std::int64_t, std::int64_t, std::int64_t) {}
