# Test cases that need facilities of the host operating system which the web runtime does not
# have, by program folder, as gtest filter patterns.
set(TOLVANE_HOST_ONLY_TESTS_engine
    # fork, to kill a writer half way
    FilePreferenceStoreCrashTest.*
    # a file-size limit (setrlimit), to fill the disk
    FilePreferenceStoreTest.FullDiskLeavesTheOldFileIntact
    # a small file system mounted for the test
    FilePreferenceStoreDiskTest.*
    # file locks and copies aside, which the page's storage does without (it keeps its record
    # in localStorage, not in files)
    FilePreferenceStoreTest.ADamagedFileThatCannotBeCopiedIsMovedAsideBeforeTheFirstWrite
    FilePreferenceStoreTest.ASecondStoreOnTheSameFileIsRefusedWhileTheFirstLives
    FilePreferenceStoreTest.AStoreWhoseFolderIsMadeLaterLocksAtItsFirstWrite
    # a named pipe
    FileReaderTest.RefusesWhatIsNotAReadableFileOfAllowedSize
    # standard output and error captured by redirecting the process's descriptors
    LogTest.SinkScopesNestAndRestoreThePreviousSink
    LogTest.ConsoleSendsWarningsAndErrorsToStderrAndTheRestToStdout
    AnimationEvents.AnEventWithoutAHandlerWarnsOnceAndPlaybackGoesOn
    AnimatorTest.UnknownOrMistypedParametersAreIgnoredWithOneWarningEach)
set(TOLVANE_HOST_ONLY_TESTS_game "")
set(TOLVANE_HOST_ONLY_TESTS_content "")
