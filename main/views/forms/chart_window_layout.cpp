/*
 * Installs on the window a layout with no margins or spacing: the chart, taking all spare width,
 * beside the value column, above the status panel across the bottom.
 */
#include "main/views/forms/chart_window_layout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

void ArrangeChartWindow(QWidget& window, QWidget* chart, QWidget* valueColumn, QWidget* statusPanel) {
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(chart, 1);
    top->addWidget(valueColumn);
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(top, 1);
    outer->addWidget(statusPanel);
}
