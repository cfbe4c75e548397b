<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AboutOstrelDialog</name>
    <message>
        <source>We don&apos;t collect user data. Demo scanner only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View licenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qt 6 libraries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font by Google</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icon fonts by Google</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON for Modern C++ by Niels Lohmann</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AccountSecuritySection</name>
    <message>
        <source>Account Security</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep accounts protected and recoverable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update regularly and use unique passphrases with numbers, symbols, and mixed case.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12+ characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numbers &amp; symbols</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique per account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password manager ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two-factor authentication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable at least two methods to keep access resilient.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authenticator apps provide the strongest second factor. Keep backup codes offline for emergencies.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recovery options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verify details so you can regain access quickly if locked out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm a dedicated recovery email that only you can access.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a recovery phone capable of receiving SMS in your region.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Review security questions and avoid public answers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login alerts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notify on new device sign-ins and suspicious attempts.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddNetworkSheet</name>
    <message>
        <source>Add WiFi Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network Name (SSID)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter WiFi network name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter WiFi password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency Band</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect automatically when in range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to WiFi Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hidden network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The network does not broadcast its name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BackButton</name>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BatteryCard</name>
    <message>
        <source>Battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discharging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Remaining</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Health</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not charging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status unknown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BottomSheet</name>
    <message>
        <source>Resize sheet</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChangePasswordDialog</name>
    <message>
        <source>Change Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password strength</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm new password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfirmDialog</name>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataRecoverySection</name>
    <message>
        <source>Data &amp; Recovery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secure, backup, and manage your data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encryption status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secure backup &amp; restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Store encrypted backups; warn if exporting to an unencrypted location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download my data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export an encrypted archive of your account data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Request permanent deletion of your data in accordance with policy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incident reporting privacy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only assigned supervisors can view report details unless escalated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reporter identity hidden from general staff.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access is logged and limited by role-based controls.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Evidence handling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage media retention and access control for photos and video.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Evidence retained for 90 days by default before secure purge.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only investigators with elevated clearance can download originals.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audit trail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track who viewed or modified each incident record.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every view, edit, and export is time-stamped and attributed to a verified operator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emergency contacts / SOS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure direct lines, escalation paths, and panic alerts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emergency contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeleteAccountDialog</name>
    <message>
        <source>Are you absolutely sure?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type &quot;DELETE&quot; to confirm. This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes, delete my account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type DELETE to confirm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DevicePerformancePage</name>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Performance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real-time system monitoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CPU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performance History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CPU Usage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulated, as this device does not report them: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No battery</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DevicesSessionsSection</name>
    <message>
        <source>Devices &amp; Sessions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control where you are signed in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active sessions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log out of other devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remembered devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage trusted devices that bypass MFA prompts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-lock / session timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End idle sessions automatically after the selected duration.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmergencyContactsSheet</name>
    <message>
        <source>Emergency Contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add on-call supervisors and emergency services. SOS alerts share location and recent incident context.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add emergency contact</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FolderPicker</name>
    <message>
        <source>the folder dialog could not be shown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpLegalSection</name>
    <message>
        <source>Help / Legal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guidance, concerns, and policies.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security tips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short, practical guidance for daily operations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report a security issue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact the security team with vulnerabilities or concerns.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy Policy &amp; Terms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Review how we protect your data and the responsibilities you accept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens the latest privacy policy in your browser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens the latest terms of service in your browser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App version &amp; security baseline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version 2.4.1 (421) · Security baseline updated Dec 18, 2025</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryTile</name>
    <message numerus="yes">
        <source>%n threat(s)</source>
        <translation>
            <numerusform>%n threat</numerusform>
            <numerusform>%n threats</numerusform>
        </translation>
    </message>
    <message>
        <source>Clean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files scanned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No files were scanned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulated</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HomePage</name>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome Back!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your device is protected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run a Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch quick, full, or USB scans to detect suspicious activity.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage account protection, sessions, and privacy settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inspect connection, run speed tests, and scan WiFi networks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Performance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor CPU, memory, storage, battery, and network usage.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protection Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All security features are enabled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InfoCard</name>
    <message>
        <source>Current Network Stats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tips for a Stable Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place routers centrally, away from obstructions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep firmware and OS patches current.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use WPA3 encryption for best security.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InfoDialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntroPage</name>
    <message>
        <source>Restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security Suite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose how you want to begin. You can run a scan, take security readiness tests, or inspect your network connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Scanning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Perform quick, full, or USB scans to check for suspicious files on your device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage account protection, device sessions, privacy settings, and security monitoring.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check Network Health</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measure your connectivity quality, speed, and latency for safer browsing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to Dashboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View quick actions and manage your protection experience from the central hub.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Technology with purpose</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinearProgress</name>
    <message>
        <source>In progress</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NetworkCard</name>
    <message>
        <source>Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latency</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NetworkDetailsSheet</name>
    <message>
        <source>Network Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Hidden Network]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BSSID (MAC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signal Strength</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 dBm (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MHz (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes (SSID not broadcast)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved Credentials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Info</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NetworkIndicator</name>
    <message>
        <source>No network connection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NetworkStatusPage</name>
    <message>
        <source>Run Speed Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning networks...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor your connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network views</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Testing network speed...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forget Network?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot; from saved networks? You will need to enter the password again to reconnect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the password first to share it</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NetworkStatusWidget</name>
    <message>
        <source>Network Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh network status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Hidden Network]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 dBm (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OstrelSecurityApp</name>
    <message>
        <source>Scan queued: it starts when the current scan ends</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasswordField</name>
    <message>
        <source>Hide password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PermissionsSection</name>
    <message>
        <source>Permissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grant only what is necessary.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permissions dashboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Review why each permission is requested and revoke unused ones.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data access log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep a detailed log of camera, location, and microphone usage (advanced).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrivacyAppLockSection</name>
    <message>
        <source>Privacy &amp; App Lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protect data on this device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Require local authentication when opening the app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide sensitive notification content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show generic alerts only; reveal details after unlocking.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot protection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block screenshots on sensitive views where supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard protection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically clear copied secrets after a short delay.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuarantinePage</name>
    <message>
        <source>Quarantine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quarantined files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 • %2 • %3 • %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The quarantine cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No files in quarantine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quarantined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore and Allow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Permanently?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will permanently delete &quot;%1&quot;. This action cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete All Quarantined Files?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will permanently delete every file in quarantine. This action cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder Missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; no longer exists. Create it again and restore the file there?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create and Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Already There</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A file now stands at &quot;%1&quot;. Restore beside it under a new name?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Beside It</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportIssueSheet</name>
    <message>
        <source>Report a Security Issue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In-app form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Submit with reproduction steps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please include reproduction steps and screenshots if possible.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RequirementChip</name>
    <message>
        <source>: met</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: not met</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SavedNetworkSheet</name>
    <message>
        <source>Network Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share QR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not used yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-connect</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SavedNetworkTile</name>
    <message>
        <source>More options for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forget</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SavedTab</name>
    <message>
        <source>Saved networks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No saved networks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tap + to add a network manually</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample networks, not this device&apos;s saved networks</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScanActions</name>
    <message>
        <source>Quick Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB Scan</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScanPage</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Scans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep your device protected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No scans yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tap Quick Scan to start protecting your device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Threats Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanned %1 files. Your system is clean!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Scan History?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will delete all scan history records. This action cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit Ostrel Security?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to close the app?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A scan is already running. Scan these files again when it ends.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No files were scanned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None of the files could be read, so this scan cannot say whether they are safe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The scan found no files to examine.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScanTab</name>
    <message>
        <source>Tap scan to discover nearby WiFi networks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Networks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No networks scanned yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan to discover nearby WiFi networks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No networks found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Wi-Fi adapter found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wi-Fi scan timed out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample networks, not a scan of this device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Wi-Fi networks are in range of this device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This device has no Wi-Fi adapter to scan with.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetworkManager did not answer in time. Try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n network(s) found</source>
        <translation>
            <numerusform>%n network found</numerusform>
            <numerusform>%n networks found</numerusform>
        </translation>
    </message>
    <message>
        <source>NetworkManager is not running: sample networks, not a scan of this device</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SecurityCenterHeader</name>
    <message>
        <source>Saving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage your security settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SecurityCenterPage</name>
    <message>
        <source>End session?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will sign out &quot;%1&quot; immediately.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log out other devices?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All sessions except the current one will be terminated. Use this after losing a device or noticing unfamiliar activity.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log out all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export your data?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A secure ZIP will be prepared. You will receive a download link that expires after 24 hours.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete your account?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This action is irreversible after 30 days. All your data will be permanently deleted. Evidence linked to legal cases may be retained per policy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account features on this screen are samples; nothing is sent anywhere.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SecurityStatusCard</name>
    <message>
        <source>Scanning in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your device looks protected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threats detected in last scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No scans run yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1% complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listing files... %1 found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listing files...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last scan found %1 threats.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last scan found no threats.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading signatures...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signature detection: every file is checked against the signature database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulated detection: demo mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulated detection: no signature database found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulated detection: the signature database did not load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signature detection: the database loads at the first scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading signatures... %1 of %2 files loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No files were scanned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last scan could not read any of its files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last scan found no files to examine.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signature detection: every file is checked by the system&apos;s scanner daemon (clamd)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signature detection: the system&apos;s scanner daemon (clamd) is ready</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SecurityTipsSheet</name>
    <message>
        <source>Verify identities</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always confirm who you are sharing sensitive data with.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never leave devices unattended without locking them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report suspicious activity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If something seems off, report it immediately.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep software updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install security patches as soon as they are available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use secure networks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avoid public Wi-Fi for sensitive operations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security Tips</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionSheet</name>
    <message>
        <source>Current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End this session</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionTile</name>
    <message>
        <source>Current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End session</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>System default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ostrel Security Terms of Service

1. Acceptance of Terms
By using this app, you agree to these terms of service.

2. Demo Application
This is a demonstration application. The scanning functionality is simulated and should not be relied upon for actual security purposes.

3. No Warranty
This app is provided &quot;as is&quot; without any warranties.

4. Limitation of Liability
We are not liable for any damages arising from the use of this app.

5. Changes to Terms
We reserve the right to modify these terms at any time.

Last updated: December 2025</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ostrel Security Privacy Policy

1. Data Collection
We do not collect any personal data. All scan data is stored locally on your device.

2. Network Access
The app accesses the network only to check connectivity status and measure network speed.

3. File Access
The app only accesses files you explicitly choose to scan. We do not upload or share your files.

4. Storage
Scan history and logs are stored locally on your device and can be deleted at any time.

5. Third Parties
We do not share any information with third parties.

Last updated: December 2025</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protection Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real-time Protection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor system for threats in real-time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-scan USB Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically scan when USB is connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deep Scan Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More thorough scanning (slower)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan on Startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run quick scan when app starts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduled Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get alerts for threats and scan results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Network Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check your current connection speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage &amp; Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Scan Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View history of all scans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Scan History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove all scan records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free up storage space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Cache?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will clear temporary files to free up storage space.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Scan History?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will permanently delete all scan history and logs. This action cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Testing network speed...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network Speed Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signature Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulated detection: demo mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulated detection: no signature database found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulated detection: the signature database did not load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quarantine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files moved out of harm&apos;s way</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) in quarantine</source>
        <translation>
            <numerusform>%n file in quarantine</numerusform>
            <numerusform>%n files in quarantine</numerusform>
        </translation>
    </message>
    <message>
        <source>Real-time protection needs a signature database</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShareCodeDialog</name>
    <message>
        <source>Join %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QR code to join %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan with a phone camera to join this network</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SignatureDatabaseSheet</name>
    <message>
        <source>Signature Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Demo mode: detection is simulated and no signature database is used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Engine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 signatures loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updated automatically by the system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system&apos;s updater service is not running. Update Now downloads the signatures with freshclam into the app&apos;s own folder; the app uses whichever of that folder and the system&apos;s is newer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing updates these signatures: the system&apos;s updater service is not running and freshclam is not installed (Debian package clamav-freshclam).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder given with --signatures is used as it is; the app does not update it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking how the signatures are updated...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanner daemon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not reported by the scanner daemon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database version %1 in the scanner daemon</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpeedQualityBar</name>
    <message>
        <source>Connection Quality</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Spinner</name>
    <message>
        <source>Loading</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SplashPage</name>
    <message>
        <source>Security Suite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protecting your device...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatusTab</name>
    <message>
        <source>Refresh Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetworkManager is not running: the Wi-Fi network is unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetworkManager did not say which Wi-Fi network this is</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StorageCard</name>
    <message>
        <source>Apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Videos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal Storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ThreatCard</name>
    <message>
        <source>Simulated</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ThreatDetailSheet</name>
    <message>
        <source>%1 Severity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detected At</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quarantine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete This Threat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ThreatDetailsPage</name>
    <message>
        <source>Share Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quarantine All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete All Threats?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will permanently delete all detected threats. This action cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quarantine All Threats?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will move all detected threats to a secure quarantine folder where they cannot harm your system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quarantine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete This Threat?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will permanently delete &quot;%1&quot;. This action cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WiFiNetworkTile</name>
    <message>
        <source>[Hidden]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ch %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostrel::network</name>
    <message>
        <source>No connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measuring...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Very Fast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Good</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moderate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Checked: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed: %1 Mbps | Latency: %2 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter network name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password required for secured networks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password must be at least 8 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown band</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostrel::network::NetworkStatusPageState</name>
    <message>
        <source>Network status refreshed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Already connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network details copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password copied to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QR Code generation (not implemented)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network &quot;%1&quot; added successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network forgotten</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Found %n network(s)</source>
        <translation>
            <numerusform>Found %n network</numerusform>
            <numerusform>Found %n networks</numerusform>
        </translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong password for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is out of range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system refused the change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no Wi-Fi adapter to connect with</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to %1 took too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not connect to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enterprise networks are added in the system&apos;s network settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system did not share the password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A QR code cannot carry this network&apos;s sign-in</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostrel::performance</name>
    <message>
        <source>Used: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 to full</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostrel::protection::Guard</name>
    <message>
        <source>Threat found: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was found in %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quarantine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File quarantined successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not move %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it was acted on already</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostrel::protection::GuardScans</name>
    <message>
        <source>USB drive %1 could not be scanned: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>USB drive %1: %n threat(s) found</source>
        <translation>
            <numerusform>USB drive %1: %n threat found</numerusform>
            <numerusform>USB drive %1: %n threats found</numerusform>
        </translation>
    </message>
    <message>
        <source>USB drive %1: no files were scanned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB drive %1: no threats found</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Scheduled scan: %n threat(s) found</source>
        <translation>
            <numerusform>Scheduled scan: %n threat found</numerusform>
            <numerusform>Scheduled scan: %n threats found</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ostrel::scanning</name>
    <message>
        <source>Signature age unknown: no official database file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signatures updated less than an hour ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signatures updated 1 hour ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signatures updated %1 hours ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signatures are %1 days old</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signatures updated 1 day ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signatures updated %1 days ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a regular file: never opened or loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More than %1 signatures (unofficial)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 signatures (unofficial)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Damaged: the file is shorter than its header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Damaged: not a signature database file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Damaged: the header is longer than allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Damaged: the header cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1, built %2, %3 signatures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (build time in the future: check the clock)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (a newer copy replaces it: not loaded)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder holds no signature file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> The signatures in use are unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The signatures are up to date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The signatures were updated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update could not start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not reach the update server. Check the network connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update server asks to wait before the next update. Try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update server refused the request.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update server did not send a valid signature database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download broke off before it was complete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new signatures could not be saved: the disk may be full.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update failed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostrel::scanning::DetectionService</name>
    <message>
        <source>and %1 more signature files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> The app uses them from its next start.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostrel::scanning::ScanEngine</name>
    <message>
        <source>the scanner daemon stopped working (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostrel::scanning::ScanPageState</name>
    <message>
        <source>Not a local folder: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open folder: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not scan folder: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan history cleared</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s)</source>
        <translation>
            <numerusform>%n folder</numerusform>
            <numerusform>%n folders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>folders and files</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not scan %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) too large to scan fully</source>
        <translation>
            <numerusform>%n file was too large to scan fully</numerusform>
            <numerusform>%n files were too large to scan fully</numerusform>
        </translation>
    </message>
    <message>
        <source>%1. %2</source>
        <comment>partly scanned, then what could not be scanned</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostrel::scanning::SettingsStore</name>
    <message>
        <source>Could not save settings: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostrel::scanning::StartupScan</name>
    <message numerus="yes">
        <source>Startup scan found %n threat(s): review them in the scan history</source>
        <translation>
            <numerusform>Startup scan found %n threat: review it in the scan history</numerusform>
            <numerusform>Startup scan found %n threats: review them in the scan history</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Startup scan complete: no threats found in %n file(s)</source>
        <translation>
            <numerusform>Startup scan complete: no threats found in %n file</numerusform>
            <numerusform>Startup scan complete: no threats found in %n files</numerusform>
        </translation>
    </message>
    <message>
        <source>Startup scan complete: no file could be scanned</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostrel::security</name>
    <message>
        <source>%1 device(s) currently signed in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No other active sessions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Force sign-out from %1 other device(s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Good</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12+ chars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uppercase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your current password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New password must be at least 8 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords do not match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a stronger password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authenticator app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup codes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Required for nearby device detection and geotagged incidents.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Needed to capture evidence photos or videos securely.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only used for voice notes inside incident reports.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allows encrypted export and offline access to reports.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking the disk that holds your home folder...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data is encrypted at rest (AES-256) and in transit (TLS 1.3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home folder is on an encrypted disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home folder is on an encrypted disk (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home folder is not on an encrypted disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not encrypted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not tell whether your home folder is on an encrypted disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostrel::security::SecurityCenterPageState</name>
    <message>
        <source>Remembered devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification privacy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot protection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard protection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data access log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secure backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 permission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session ended for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All other sessions have been terminated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password changed successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export started. You will receive a notification when ready.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account deletion requested. Check your email for confirmation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening system app settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calling %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add contact (not implemented)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit contact (not implemented)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email copied to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening report form...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostrel::settings::SettingsPageState</name>
    <message>
        <source>Never</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daily</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The temporary folder is not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cache cleared successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error clearing cache: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan history cleared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error clearing history: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not read logs: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostrel::threats</name>
    <message numerus="yes">
        <source>%n Threat(s) Detected</source>
        <translation>
            <numerusform>%n Threat Detected</numerusform>
            <numerusform>%n Threats Detected</numerusform>
        </translation>
    </message>
    <message>
        <source>Simulated detection: no file was examined for this verdict</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostrel::threats::QuarantinePageState</name>
    <message>
        <source>Could not restore %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File restored to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File restored to %1 and allowed in later scans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File restored to %1, but it could not be allowed: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File deleted permanently</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not delete %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 file(s) deleted permanently</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted %1 of %2 files. Could not delete %3: %4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostrel::threats::ThreatActions</name>
    <message>
        <source>it was not checked since the scan; scan it again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it changed since the scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quarantined %1 of %2 threats.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted %1 of %2 threats.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not move %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not delete %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quarantined %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restored %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ostrel::threats::ThreatDetailsPageState</name>
    <message>
        <source>%1 • %2 files scanned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report copied to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 threat(s) deleted successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 threat(s) quarantined successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path copied: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File quarantined successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File deleted successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quarantining</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
