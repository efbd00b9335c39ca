/*
 * Gives the browser window's default answers: not visible, an empty state, and no effect from
 * showing, hiding, refreshing or editing.
 */
#include "GSource/Data/GDataBrowserWindow.h"

bool GDataBrowserWindow::IsVisible() { return false; }

void GDataBrowserWindow::Show() {}

void GDataBrowserWindow::Hide() {}

GDataBrowserState GDataBrowserWindow::GetState() { return {}; }

void GDataBrowserWindow::SetState(const GDataBrowserState&) {}

void GDataBrowserWindow::RefreshWithState(const GDataBrowserState*) {}

void GDataBrowserWindow::EndNameEdit(bool) {}
