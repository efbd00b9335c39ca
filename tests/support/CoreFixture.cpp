#include "tests/support/CoreFixture.h"

#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GNoticeOncePerTurn.h"
#include "GSource/Core/GUndoStack.h"

CoreFixture::CoreFixture()
{
    SetGlobalRedoEnabled(true);
    // No notice an earlier test showed keeps this test's from being shown.
    BeginNoticeTurn();
}

void CoreFixture::SetUp() { BuildBrain(); }

void CoreFixture::TearDown()
{
    DestroyBrain();
    FlushAsyncMessages();
    ClearDeferredMessages();
}

void CoreFixture::BuildBrain() { m_pBrain = std::make_unique<GApplicationAssembly>(nullptr); }

void CoreFixture::DestroyBrain() { m_pBrain.reset(); }
