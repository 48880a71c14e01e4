#pragma once
// The usage charts of plandeck-rows: profile_data_ms, profile_paint_ms,
// profile_switch_ms, histogram_data_ms and histogram_paint_ms.

namespace primavera::document {
class Document;
}

void MeasureUsageCharts(primavera::document::Document& document);
