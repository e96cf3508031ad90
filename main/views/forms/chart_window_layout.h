#pragma once

class QWidget;

// The arrangement the live and the stored chart windows share: the chart beside the column of
// channel panels, and the status panel across the bottom.
void ArrangeChartWindow(QWidget& window, QWidget* chart, QWidget* valueColumn, QWidget* statusPanel);
