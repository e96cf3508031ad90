#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The three register reads both connection managers offer, over a manager's request
// (destination, count, start) -> success, always with function 3.
using RegisterRequest = std::function<bool(int16_t* destination, int16_t count, int16_t start)>;

constexpr int MaxBitsRegisters = 255;
constexpr int MaxTextRegisters = 127;

// 16 flags per register, register by register, bit 0 first; empty when the request fails.
std::vector<bool> ReadBitsVia(const RegisterRequest& request, int start, int16_t count);
// One register; 0 when the request fails.
int16_t ReadRegisterVia(const RegisterRequest& request, int start);
// Two characters per register, high byte first, up to the first NUL; " " when the request fails or
// the text comes out empty.
std::string ReadTextVia(const RegisterRequest& request, int start, int16_t count);
