#pragma once

enum class AdStatus { Idle = 0, Loading = 1, Ready = 2, Showing = 3, Completed = 4, Failed = 5 };
