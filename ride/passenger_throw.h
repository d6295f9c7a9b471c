// The path of a passenger thrown out of a landed wagon: forward over the ground and up, tumbling head over
// heels, down onto the ground upright, then a short bounce and slide to rest.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

struct PassengerPose {
    glm::vec3 position;  // of the feet, the passenger's origin
    glm::quat rotation;
};

class PassengerThrow {
public:
    static constexpr float FlightSeconds = 1;
    static constexpr float BounceSeconds = 0.5f;
    static constexpr float Reach = 8;        // along the ground, from a seat at the usual height
    static constexpr float Rise = 2;         // above where it started, at the top of the arc
    static constexpr float BounceReach = 1;  // the slide after touching down
    static constexpr float BounceHeight = 0.25f;

    struct Start {
        glm::vec3 position;
        glm::quat rotation;
        float groundHeight;  // the top of the ground below
        float centre;        // the passenger's middle above its feet: it tumbles about that
    };
    struct Tumble {
        float turns = 1;  // whole somersaults, negative ones backwards
        float wobble = 0;  // degrees of sideways roll at the top of the arc
        float drift = 0;   // units to the side (right of the heading) at the touchdown: a trainload scatters
    };

    PassengerThrow(const Start& start, const Tumble& tumble);

    // The flight, `fraction` 0..1 of FlightSeconds: it touches down upright, facing world -x, at 1.
    PassengerPose Flight(float fraction) const;
    // After the flight, `fraction` 0..1 of BounceSeconds; at rest on the ground at 1.
    PassengerPose Bounce(float fraction) const;

    // Along the ground, away from the wagon: the passenger's own forward axis laid flat.
    glm::vec3 heading() const { return way; }
    glm::vec3 touchdown() const { return landing; }

private:
    glm::quat SpinAt(float fraction) const;

    Start from;
    Tumble tumble;
    glm::vec3 way;
    glm::vec3 landing;  // the feet, on the ground
    glm::vec3 centreStart;
    float climb;    // upward speed of the middle at the throw
    float gravity;  // the pull that brings it down on the ground at FlightSeconds
};
