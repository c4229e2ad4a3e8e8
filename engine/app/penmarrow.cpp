/*
 * Passes the arguments, without the program name, to Application::Main and returns its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/Application.h"

int main(int argc, char** argv)
{
    return engine::Application::Main(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
